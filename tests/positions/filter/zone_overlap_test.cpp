/*
 * Checks the zone search for overlapping labels against a plain look at every pair. The fixture
 * puts one label on each point; the tests then ask the engine for overlaps, or build the grid and
 * read the zone numbers from it. Geometry, marks and zones are all held in the one engine, so the
 * order of calls matters: a label's geometry is built before its box or cells are read, and
 * neighbours are marked before the marks are used.
 */
#include "positions/filter/zone_overlap.h"

#include <random>

#include "engine/labels/label_status.h"
#include "engine/store/features/feature_queries.h"
#include "layout/label_geometry.h"
#include "layout/label_quads.h"
#include "positions/common/label_generation.h"
#include "positions/filter/zone_grid.h"
#include "positions/filter/zone_grid_state.h"
#include "support/ranking_fixture.h"

namespace pondra {
namespace {

using namespace testing;

bool AnyOverlap(const std::vector<Envelope>& boxes, const std::vector<Envelope>& others) {
  return std::ranges::any_of(boxes, [&](const Envelope& box) {
    return std::ranges::any_of(others, [&](const Envelope& other) { return !EnvelopesDisjoint(box, other); });
  });
}

class Zones : public RankingFixture {
 protected:
  /// One label centred on each point.
  void PlaceLabels(const std::vector<Point2D>& points) {
    for (const Point2D point : points) map.AddPoint(point, u"Oslo");
    Measure();
    for (int ilab = 1; ilab <= LabelCount(eng); ++ilab)
      AddPositionTo(ilab, FeatureFirstPoint(eng, LabelFeatureIndex(eng, ilab)));
  }

  Envelope BoxOf(int ilab) {
    BuildLabelGeometry(eng, ilab, OutlineCase::Placing, 1);
    return eng.corners().g_searchBox;
  }
};

TEST_F(Zones, FindWhatALookAtEveryLabelFinds) {
  std::mt19937 random(7);
  const auto coordinate = [&] { return 1.0 + static_cast<double>(random() % 49800) / 100.0; };
  std::vector<Point2D> points(300);
  for (Point2D& point : points) point = {coordinate(), coordinate()};
  PlaceLabels(points);
  // Deleted labels stay in both loops below: they must not count as neighbours, yet the search is
  // still asked about them and must find their active neighbours.
  for (int ilab = 5; ilab <= LabelCount(eng); ilab += 5) SetLabelDelCode(eng, ilab, EDelLabReason::LostOverlapContest);

  PerItemVector<Envelope> boxes;
  PerItemVector<std::vector<Envelope>> shrunkCells(LabelCount(eng));
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    // BoxOf comes first because it builds the geometry of the label whose cells the next loop
    // reads.
    boxes.Append(BoxOf(ilab));
    for (const Quad& cell : CurrentLabelQuads(eng))
      shrunkCells[ilab].push_back(GrowEnvelopeByFactor(QuadEnvelope(cell), 0.9, 0.9));
  }

  int numOverlapping = 0;
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    // The marks serve twice: each one is checked below, and the returned range then limits the
    // MarkedLabels search.
    const NumberRange marked = MarkZoneLabelsNearFeature(eng, ilab);
    bool overlaps = false;
    for (int other = 1; other <= LabelCount(eng); ++other) {
      const bool counts = other != ilab && IsLabelActive(eng, other);
      // Marks go by whole search boxes but overlaps by cells shrunk to nine tenths, so a marked
      // label need not overlap.
      ASSERT_EQ(GetLabelNearMark(eng, other), counts && !EnvelopesDisjoint(boxes[ilab], boxes[other]));
      overlaps |= counts && AnyOverlap(shrunkCells[ilab], shrunkCells[other]);
    }
    EXPECT_EQ(TestOverlapInSameZone(eng, ZoneMode::AllLabels, ilab, 1), overlaps) << ilab;
    EXPECT_EQ(TestOverlapInSameZone(eng, ZoneMode::MarkedLabels, ilab, 1, marked), overlaps) << ilab;
    numOverlapping += overlaps;
  }
  // Points that gave hardly any overlaps, or almost nothing else, would make the comparison above
  // say little.
  EXPECT_THAT(numOverlapping, AllOf(Gt(50), Lt(250)));
}

TEST_F(Zones, TheSmallestOfEqualGridsIsKept) {
  PlaceLabels({{2, 2}, {498, 2}, {2, 498}, {498, 498}});
  BuildZoneGrid(eng);
  EXPECT_THAT(eng.zoneGrid().m_zoneColumns, ElementsAre(2, 3));

  std::vector<std::pair<int, int>> zones;
  for (int ilab = 1; ilab <= 4; ++ilab) {
    zones.emplace_back(GetLabelZone(eng, ilab, ZoneLevel::Coarse), GetLabelZone(eng, ilab, ZoneLevel::Fine));
  }
  // The corners of a 2 by 2 grid are zones 1 to 4, those of a 3 by 3 grid 1, 3, 7 and 9. Which
  // label has which corner is left open.
  EXPECT_THAT(zones, UnorderedElementsAre(Pair(1, 1), Pair(2, 3), Pair(3, 7), Pair(4, 9)));
}

TEST_F(Zones, AFinerGridIsTakenWhenItSeparatesMoreLabels) {
  PlaceLabels({{40, 40}, {145, 40}});
  BuildZoneGrid(eng);
  EXPECT_THAT(eng.zoneGrid().m_zoneColumns, ElementsAre(4, 6));
  EXPECT_FALSE(AreLabelZonesCompatible(eng, 1, 2));
}

TEST_F(Zones, ALabelWithoutAZoneIsFoundAtItsNewPositions) {
  PlaceLabels({{40, 40}, {250, 250}});
  EXPECT_FALSE(TestOverlapInSameZone(eng, ZoneMode::AllLabels, 1, 1));

  // Zone 0 at both levels means that the label has no zone.
  for (const ZoneLevel level : {ZoneLevel::Coarse, ZoneLevel::Fine}) SetLabelZone(eng, 2, level, 0);
  LabelObject(eng, 2).ClearTrialPositions();
  // Position 1 is the one PlaceLabels gave to label 1, so both labels now lie on the same spot.
  AddPositionTo(2, Position(1).cnt);
  RecordLabelHasPositions(eng, 2);
  EXPECT_TRUE(TestOverlapInSameZone(eng, ZoneMode::AllLabels, 1, 1));
}

}  // namespace
}  // namespace pondra

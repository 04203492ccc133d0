/*
 * Checks the searches that collect barriers, points, area points and labels near a label's trial
 * positions, and the deletion of labels left without a valid position. The fixture puts the
 * label's own point on the map first, and Build measures the map, forms the obstacle groups and
 * gives the label an extent by hand. Searches that use an index are repeated as a plain run, which
 * must give the same list. The last tests check how the extent itself is derived from the
 * positions.
 */
#include "features/obstacles/near_obstacles.h"

#include <random>

#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_queries.h"
#include "features/obstacles/obstacle_groups.h"
#include "features/obstacles/positions_extent.h"
#include "positions/filter/refilter_group.h"
#include "support/layout_fixture.h"
#include "text/measure/derived_parameters.h"

namespace pondra {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::FieldsAre;
using testing::IsEmpty;

/// Points get the first feature numbers, in the order of adding; then come areas, then lines.
class NearObstacles : public LayoutFixture {
 protected:
  static constexpr Envelope c_box{100, 100, 200, 150};

  // Feature 1, at the centre of c_box. What the tests add is numbered from 2.
  NearObstacles() { map.AddPoint({150, 125}, u"Own"); }

  // Call this after everything has been added to the map, because the obstacle groups are built
  // from what is there.
  void Build() {
    Measure();
    BuildObstacleGroups(eng);
    Cover(c_label, c_box);
  }

  // The search returns nothing for a label without trial positions, so one is added even though
  // only the box matters. A further call replaces the box.
  void Cover(int ilab, const Envelope& box) {
    LabelObject(eng, ilab).AddTrialPosition();
    LabelObject(eng, ilab).TrlPsnsBnds = box;
  }

  // Copies the numbers, so that one result can be compared with that of a later search.
  static std::vector<int> Listed(NearFeatures features) { return {features.begin(), features.end()}; }
};

// The areas are numbered 2 to 6. Number 2 meets the box only at the corner (200, 150), number 3
// starts one unit beyond it, number 4 has the very same outline but is no barrier, and number 6
// reaches in by one unit from below.
TEST_F(NearObstacles, BarriersAreThoseThatTouchTheLabelsExtent) {
  map.AddBarrier({200, 150, 220, 170});
  map.AddBarrier({201, 100, 220, 120});
  map.AddArea(RingOf(c_box)).SetInteriorWeight(999);
  map.AddBarrier({110, 110, 120, 120});
  map.AddBarrier({0, 0, 400, 101});
  Build();
  // Set after the groups are built, so the search itself has to pass over the deleted barrier.
  SetFeatureDelCode(eng, 5, EDelLabReason::FeatureDeleted);
  EXPECT_THAT(Listed(CollectGroup1Neighbours(eng, c_label)), ElementsAre(2, 6));
  // A plain run walks all the barriers instead of asking their index.
  eng.runState().m_plain = true;
  BuildBarrierGroup(eng);
  EXPECT_THAT(Listed(CollectGroup1Neighbours(eng, c_label)), ElementsAre(2, 6));
  eng.runState().m_plain = false;

  // Without positions the search must also empty the neighbour list, or the barriers found before
  // would linger there.
  LabelObject(eng, c_label).ClearTrialPositions();
  EXPECT_THAT(Listed(CollectGroup1Neighbours(eng, c_label)), IsEmpty());
  EXPECT_THAT(Listed(NeighbourList(eng)), IsEmpty());
}

class PointObstacles : public NearObstacles, public testing::WithParamInterface<int> {};

TEST_P(PointObstacles, SlicesFindWhatAPlainSearchFinds) {
  std::mt19937 random(7);
  // Yields steps of a tenth, with the upper bound excluded: between(1, 60) runs from 1 to 59.9.
  const auto between = [&](int low, int high) { return low + random() % (10 * (high - low)) / 10.0; };
  for (int count = 0; count < GetParam(); ++count) map.AddPoint({between(100, 300), between(100, 200)});
  map.AddBarrier({400, 400, 410, 410});
  Build();

  for (int query = 0; query < 300; ++query) {
    const Point2D corner{between(40, 320), between(60, 220)};
    const Envelope box{corner.x, corner.y, corner.x + between(1, 60), corner.y + between(1, 40)};
    Cover(c_label, box);
    // Alternates the quality: at 1 half the point size counts as the symbol's reach, at 2 the
    // whole size.
    eng.quality().iqlt_sym = 1 + query % 2;
    const double symbolReach = TestMap::c_pointSize * (query % 2 == 0 ? 0.5 : 1.0);
    const double reach = symbolReach + TestMap::c_pointSize / 8 + GetLabelMaxOffset(eng, c_label);
    // The slices allow for the symbol alone, so those at the very rim to the left and right may be missed.
    const Envelope rim = GrowEnvelope(box, reach, reach);
    const Envelope sure = GrowEnvelope(box, std::min(reach, TestMap::c_pointSize), reach);

    const std::vector<int> found = Listed(CollectPointObstaclesNearPosition(eng, c_label));
    // A plain run walks each slice from its lowest obstacle.
    eng.runState().m_plain = true;
    ASSERT_EQ(Listed(CollectPointObstaclesNearPosition(eng, c_label)), found) << "query " << query;
    eng.runState().m_plain = false;
    std::vector<int> expected;
    for (int iftr = 2; iftr <= GetParam() + 1; ++iftr) {
      const Point2D point = FeatureFirstPoint(eng, iftr);
      const bool allowed = EnvelopeContainsPoint(rim, point) && std::ranges::count(found, iftr) > 0;
      // Points inside the sure box must be found. Those between it and the rim are expected only
      // if they were found, so either outcome passes. A point found outside the rim is never
      // expected and fails the comparison.
      if (allowed || EnvelopeContainsPoint(sure, point)) expected.push_back(iftr);
    }
    ASSERT_THAT(found, ElementsAreArray(expected)) << "query " << query;
  }
}

INSTANTIATE_TEST_SUITE_P(UnslicedSparseAndDense, PointObstacles, testing::Values(9, 10, 400));

// The added points are features 2 to 6. Feature 6 lies on the label's own point and is not
// reported by any of the searches.
TEST_F(NearObstacles, PointsInABoxAreChosenByPriority) {
  const auto addPoint = [&](Point2D point, int priority) {
    PointClass& labelClass = map.NewPointClass();
    labelClass->priority = priority;
    map.AddPoint(point, u"Other", labelClass);
  };
  addPoint({110, 110}, 1);
  addPoint({98, 110}, 2);  // Its symbol just touches.
  addPoint({130, 110}, 3);
  addPoint({97, 110}, 3);
  addPoint({150, 125}, 3);  // On the label's own point.
  Build();

  Envelope box;
  const auto collect = [&](PointObstacleSearch search, int priority) {
    return Listed(CollectPointObstaclesInBox(eng, search, c_label, priority, box));
  };
  EXPECT_THAT(collect(PointObstacleSearch::NoMoreImportant, 1), ElementsAre(3, 4));
  EXPECT_THAT(collect(PointObstacleSearch::NoMoreImportant, 3), ElementsAre(4));
  EXPECT_THAT(collect(PointObstacleSearch::SamePriority, 2), ElementsAre(3));
  // The search takes its limits from this box, so moving the left side to 90 brings in feature 5
  // at x = 97.
  box.xmin = 90;
  EXPECT_THAT(collect(PointObstacleSearch::SamePriority, 3), ElementsAre(4, 5));
}

// The reach is the offset plus its range, 5 + 3 = 8. The first area starts at 208, exactly 8 from
// the box, and counts; the second starts at 209 and does not. The third contains the label's
// point, and the fourth lies inside the box but has no weight.
TEST_F(NearObstacles, AreaPointsCountWithinTheOffsetUnlessTheyHoldTheFeature) {
  map.pointClass()->offset = {.offset = 5, .offsetRange = 3};
  map.areaClass()->placementType = PondraEngine::PlacementType::AreaAsPoint;
  map.AddArea(RingOf({208, 100, 220, 120}), u"Within").SetInteriorWeight(5);
  map.AddArea(RingOf({209, 130, 220, 140}), u"Beyond").SetInteriorWeight(5);
  map.AddArea(RingOf({140, 120, 160, 130}), u"Around").SetInteriorWeight(5);
  map.AddArea(RingOf({110, 110, 120, 120}), u"Weightless").SetWeight(0).SetInteriorWeight(0);
  Build();

  const NearAreaPointObstacles near = CollectAreaPointObstaclesNear(eng, c_label);
  EXPECT_THAT(Listed(near.features), ElementsAre(2));
  EXPECT_EQ(near.reach, 8.0);
  EXPECT_EQ(near.ownBuffer, TestMap::c_pointSize / 8);
  EXPECT_FALSE(near.sameBuffer);
}

TEST_F(NearObstacles, LabelsThatReachAFeatureAreMarkedForRefiltering) {
  PointClass& background = map.NewPointClass();
  background->background = true;
  map.AddPoint({10, 10}, u"Touches");
  map.AddPoint({20, 10}, u"Misses");
  map.AddPoint({30, 10}, u"Background", background);
  map.AddPoint({40, 10}, u"No positions");
  Build();
  // This box begins 2 to the right of the own point and the next one 3, which decides between
  // touching and missing. Label 4 covers the point but belongs to a background class, and label 5
  // gets no box at all.
  Cover(2, {152, 100, 200, 150});
  Cover(3, {153, 100, 200, 150});
  Cover(4, c_box);

  const NumberRange group = CollectLabelsReachingFeature(eng, 1, c_label);
  ASSERT_EQ(group.first, group.last);
  // The range counts entries in the group list, not feature numbers.
  MarkGroupRangeBit24(eng, group);
  const auto isMarked = [&] { return eng.featureStore().m_ftrStatus[2].refilterMark; };
  EXPECT_TRUE(isMarked());

  // Neither call may use up the mark: the first names group 3, and the second runs with the
  // neighbour quality switched off.
  DeleteGroup4FeaturesWithLabels(eng, 3, FilterMode::AfterDeletion);
  eng.quality().lqlt_nbr = false;
  DeleteGroup4FeaturesWithLabels(eng, 0, FilterMode::AfterDeletion);
  EXPECT_TRUE(isMarked());
}

TEST_F(NearObstacles, AMarkedFeaturesLabelGoesWhenNoPositionIsValid) {
  map.AddBarrier({60, 60, 140, 120});
  Measure();
  BuildObstacleGroups(eng);
  // A real position is needed here in place of the fixture's box, since the filter has to test it
  // against the barrier.
  AddPosition();
  SetFeatureStatusBit24(eng, 1, true);

  // Handles the marked feature once: its only position fails, the label is deleted, and the mark
  // is cleared.
  DeleteGroup4FeaturesWithLabels(eng, 0, FilterMode::All);
  EXPECT_EQ(Lab_DelCode(eng, c_label), EDelLabReason::NoValidTrialPositions);
  EXPECT_FALSE(eng.featureStore().m_ftrStatus[1].refilterMark);
}

using PositionsExtent = LayoutFixture;

TEST_F(PositionsExtent, UnitesTheBoxesOfThePositions) {
  MeasurePointLabel(u"Oslo");
  for (const Point2D centre : {Point2D{100, 100}, {130, 110}, {160, 120}}) AddPosition(centre);
  const Envelope extent = LabelPositionsExtent(eng, c_label, ExtentMode::Extremes);
  // The label is 24 wide, so the outer centres at 100 and 160 give an extent from 88 to 172.
  EXPECT_NEAR(extent.xmin, 100 - 12, 1e-4);
  EXPECT_NEAR(extent.xmax, 160 + 12, 1e-4);
  // The second centre is neither lowest nor highest in x or y, so it cannot widen the extent.
  EXPECT_FALSE(Position(2).bounds.IsStored()) << "an inner position need not be laid out";
  // The centres span 20 in height, to which the height of one label is added.
  EXPECT_NEAR(EnvelopeHeight(extent), 20 + Position(1).bounds.ymax - Position(1).bounds.ymin, 1e-4);
}

TEST_F(PositionsExtent, OfCurvedTextWithManyPositionsIsAMarginAroundItsFeature) {
  map.AddStreet({{100, 100}, {200, 120}}, u"Main");
  Measure();
  for (int count = 0; count < 9; ++count) AddPosition();
  // With nine positions the boxes are not united. The feature's own envelope is widened on all
  // sides by the text's four letter widths, the largest offset and the line width.
  const double margin = 4 * test_font::c_width + GetLabelMaxOffset(eng, c_label) + TestMap::c_lineWidth;
  EXPECT_THAT(LabelPositionsExtent(eng, c_label), FieldsAre(100 - margin, 100 - margin, 200 + margin, 120 + margin));
}

}  // namespace
}  // namespace pondra

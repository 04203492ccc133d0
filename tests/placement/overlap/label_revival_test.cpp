#include "placement/overlap/label_revival.h"

#include "engine/engine_options.h"
#include "engine/labels/label_pairs.h"
#include "placement/placed_map_fixture.h"
#include "positions/common/overlap_significance.h"

namespace pondra {
namespace {

class LabelRevival : public PlacedMapFixture {
 protected:
  /// Labels stand in the west and the east; "gone" and "mate" are deleted.
  void SetUp() override {
    double x = 0;
    for (const auto* text : {u"gone", u"mate", u"west", u"east"}) map.AddPoint({x += 100, 50}, text);
    map.RunThrough(ProcessNumber::TrialPositions);
    for (const auto* text : {u"gone", u"mate"}) {
      DeleteLabelChain(eng, map.LabelNumber(text), EDelLabReason::LostOverlapContest);
    }
    SetPositions(u"west", {c_west});
    SetPositions(u"east", {c_east});
    AddAllLabelsToRaster(eng, c_expandedFootprint);
  }

  bool Retry(int ilab, int maxRank) {
    FeatureRasterOutHold featuresOut(eng);
    return RetryOverlapDeletedLabel(eng, ilab, PlacementKind::Point, maxRank, featuresOut);
  }
};

TEST_F(LabelRevival, NeedsAFreePositionOfTheRankAsked) {
  const int gone = SetPositions(u"gone", {c_west, c_middle, c_east});
  PositionAt(eng, gone, 2).geomRank = 2;
  EXPECT_FALSE(Retry(gone, 0));
  EXPECT_FALSE(IsLabelActive(eng, gone));
  EXPECT_TRUE(Retry(gone, 3));
  EXPECT_EQ(ChosenCentre(gone), c_middle);
  ExpectRasterHoldsActiveLabels();
}

// Until a free position is found only the label raster is scored, and cells beyond the map are not in it: the first
// position that overlaps no label ends the search, though half of it lies off the map and a later one would not.
TEST_F(LabelRevival, TakesTheFirstFreePositionAlsoWhereItLeavesTheMap) {
  const int gone = SetPositions(u"gone", {{0, 400}, c_middle});
  ASSERT_GT(eng.options().m_overlapBorder, 0);
  ASSERT_TRUE(Retry(gone, 3));
  EXPECT_EQ(ChosenPosition(eng, gone), 1);
  ExpectRasterHoldsActiveLabels();
}

TEST_F(LabelRevival, MovesThePartnerToThePositionThatWasTested) {
  const int gone = SetPositions(u"gone", {{100, 300}, {250, 300}});
  const int mate = SetPositions(u"mate", {c_west, c_middle});
  SetPairedLabelFirst(eng, gone);
  SetPairedLabelLast(eng, mate);
  ASSERT_TRUE(Retry(gone, 3));
  EXPECT_EQ(ChosenPosition(eng, gone), 2);
  EXPECT_EQ(ChosenCentre(mate), c_middle);
  ExpectRasterHoldsActiveLabels();
}

/// By the number of labels on the map.
class OverlapSignificance : public PlacedMapFixture, public testing::WithParamInterface<int> {};

TEST_P(OverlapSignificance, GoesByTheCoveredShareOnlyOnALargerMap) {
  const int numLabels = GetParam();
  map.AddPoint({250, 380}, u"stay");
  map.AddPoint({250, 420}, u"test");
  for (int filler = 2; filler < numLabels; ++filler) map.AddPoint({4.0 * filler, 50}, u"x");
  map.RunThrough(ProcessNumber::TrialPositions);
  const int stay = SetPositions(u"stay", {c_west});
  const int test = SetPositions(u"test", {c_middle, c_west + Point2D{20, 0}, c_west + Point2D{12, 0}});
  // The west is covered with no text behind it, as by a buffer: a sixth of position 2, and half of position 3.
  RasteriseLabelAtPosition(eng, stay, FootprintAction::Write, 1, c_plainFootprint);
  SetPositions(u"stay", {c_middle + Point2D{20, 0}});

  EXPECT_TRUE(IsLabelOverlapSignificant(eng, test, 1));
  EXPECT_FALSE(IsLabelOverlapSignificant(eng, test, 2));
  EXPECT_EQ(IsLabelOverlapSignificant(eng, test, 3), numLabels > 100);
}

INSTANTIATE_TEST_SUITE_P(AroundTheLimit, OverlapSignificance, testing::Values(100, 101));

}  // namespace
}  // namespace pondra

/*
 * Checks the last attempts to place labels that were deleted or found no room: generating them
 * anew, moving a line label to an area or a secondary class, and removing a point feature that
 * stands in the way. The tests run a map up to some stage, delete or reposition labels by hand,
 * and then call the step under test. Besides the label itself they check the features' raster
 * references, since a step that changes a label's feature must keep those in balance.
 */
#include "placement/stages/final_positions.h"
#include "model/features/feature_tables.h"

#include "engine/store/features/feature_queries.h"
#include "features/obstacles/obstacle_groups.h"
#include "model/style/label_class.h"
#include "placement/placed_map_fixture.h"
#include "placement/stages/blocking_points.h"
#include "placement/stages/fallback_classes.h"
#include "placement/stages/last_attempts.h"
#include "text/measure/characters/character_slots.h"

namespace pondra {
namespace {

constexpr EDelLabReason c_lost = EDelLabReason::LostOverlapContest;

class FinalPositions : public PlacedMapFixture {
 protected:
  // The tests expect 1 for a feature that stands in the raster and 0 for one that was taken out.
  int32_t RasterRefs(int iftr) const { return eng.featureStore().m_ftrRasterRefs[iftr]; }

  // The number stays valid after the deletion, so the tests can go on asking about the label by
  // it.
  int Delete(std::u16string_view text) {
    DeleteLabelChain(eng, map.LabelNumber(text), c_lost);
    return map.LabelNumber(text);
  }

  /// A line whose label falls back on an area class, and then on a horizontal one.
  int PrepareLineWithFallbacks() {
    map.lineClass()->SetOffset({.hasFallback = true, .fallbackOffset = 3});
    map.lineClass()->lineFlags.horizontalFallback = true;
    // The line is 100 long and its symbol 8 wide, which the outline must show again as its width
    // and height.
    map.AddLine({{100, 100}, {200, 100}}, u"Brook").SetSymbol(eng.CreateLineSymbol(8, {}, 0, 0));
    map.RunThrough(ProcessNumber::RasteriseFeatures);
    eng.featureStore().m_ftrParamsPacked = false;
    return map.LabelNumber(u"Brook");
  }
};

// Both labels are deleted for the same reason, and only the class flag sets them apart. The limit
// of 70 returns as a width factor of 0.7: the label comes back at its narrowest, although the
// other point is 200 away.
TEST_F(FinalPositions, BringBackOnlyTheLabelThatMustNotDisappearAndAtItsSmallest) {
  PointClass& kept = map.NewPointClass();
  kept->SetNeverDelete(true);
  kept->SetCompressionLimit(70);
  kept->SetCompressionStep(10);
  kept->SetPlacementCode(PointPlacementCode::Centred);
  map.pointClass()->SetPlacementCode(PointPlacementCode::Centred);
  map.AddPoint({100, 100}, u"kept", kept);
  map.AddPoint({300, 100}, u"lost");
  map.RunThrough(ProcessNumber::OptimumPositions);
  const int keptLabel = Delete(u"kept");
  const int lostLabel = Delete(u"lost");
  GET_FINAL_POSITIONS(eng);

  EXPECT_EQ(Lab_DelCode(eng, lostLabel), c_lost);
  ASSERT_TRUE(IsLabelActive(eng, keptLabel));
  EXPECT_LT(PointDistance(ChosenCentre(keptLabel), {100, 100}), 20);
  EXPECT_NEAR(GetPositionReductionFactors(eng, keptLabel, ChosenPosition(eng, keptLabel)).width, 0.7, 1e-6);
  EXPECT_EQ(RasterRefs(LabelFeatureIndex(eng, keptLabel)), 1);
  ExpectRasterHoldsActiveLabels();
}

TEST_F(FinalPositions, GiveUpOnALabelThatIsWhollyOffTheMap) {
  map.pointClass()->SetNeverDelete(true);
  map.AddPoint({-200, 100}, u"away");
  map.RunThrough(ProcessNumber::OptimumPositions);
  const int away = Delete(u"away");
  // Taken before the retry, because what matters is that a failed attempt leaves the count as it
  // found it.
  const int32_t refs = RasterRefs(LabelFeatureIndex(eng, away));
  RetryDeletedLabelByRegeneration(eng, away);

  EXPECT_EQ(Lab_DelCode(eng, away), c_lost);
  EXPECT_EQ(ChosenPosition(eng, away), 0);
  EXPECT_EQ(RasterRefs(LabelFeatureIndex(eng, away)), refs);
  ExpectRasterHoldsActiveLabels();
}

// The class is noted before the first change, since the label passes through two others before the
// restore has to bring it back.
TEST_F(FinalPositions, MoveALineLabelOntoItsSymbolsOutlineAndBackWithoutATraceInTheInput) {
  const int ilab = PrepareLineWithFallbacks();
  const LabelClass* const hostClass = LabelObject(eng, ilab).labelClass();
  ConvertLineLabelToAreaLabel(eng, ilab);

  // The outline became feature 2 and took the label over, so the line, feature 1, no longer has a
  // raster reference.
  ASSERT_EQ(LabelFeatureIndex(eng, ilab), 2);
  EXPECT_TRUE(IsAreaKind(LabelFeatureKind(eng, ilab)));
  EXPECT_NEAR(FeatureHeight(eng, 2), 8, 1e-6);
  EXPECT_GE(FeatureWidth(eng, 2), 100);
  EXPECT_EQ(RasterRefs(1), 0);

  SwitchLabelToSecondaryClass(eng, *LineFallbackClass(eng, ilab), ilab, 1);
  EXPECT_EQ(LabelFeatureKind(eng, ilab), PlacementKind::Line);
  // The second fallback is the last one. The line counts its label again, and the feature table
  // still has its single entry.
  EXPECT_EQ(LineFallbackClass(eng, ilab), nullptr);
  EXPECT_EQ(FeatureLabelCount(eng, 1), 1);
  EXPECT_EQ(eng.featureTables().m_ftrTable->size(), 1);

  RestoreHostLabelClasses(eng);
  EXPECT_EQ(LabelObject(eng, ilab).labelClass(), hostClass);
}

// The line lies at 100 to 200 by 100, outside the new bounds of 300 to 500. The attempt must then
// leave no second feature behind, and the line must keep its raster reference.
TEST_F(FinalPositions, LeaveALineLabelAloneWhenItsOutlineMissesTheMap) {
  const int ilab = PrepareLineWithFallbacks();
  eng.SetMapBounds(300, 300, 500, 500);
  ConvertLineLabelToAreaLabel(eng, ilab);

  EXPECT_EQ(FeatureCount(eng), 1);
  EXPECT_TRUE(LabelObject(eng, ilab).IsLineType());
  EXPECT_EQ(RasterRefs(1), 1);
  EXPECT_EQ(LineFallbackClass(eng, ilab)->properties()->placementType, PlacementType::Line);
}

// A higher priority number means less important. The first position of "City" lies on the town and
// the second on the hamlet, so the choice between them must go by priority and not by the order of
// the positions.
TEST_F(FinalPositions, CanClearTheLeastImportantPointOutOfALabelsWay) {
  PointClass& town = map.NewPointClass();
  PointClass& hamlet = map.NewPointClass();
  town->SetPriority(2);
  hamlet->SetPriority(3);
  map.AddPoint({250, 50}, u"City");
  map.AddPoint(c_west, u"town", town);
  map.AddPoint(c_east, u"hamlet", hamlet);
  map.RunThrough(ProcessNumber::TrialPositions);
  BuildObstacleGroups(eng);
  RemovePointFeaturesInTheWay(eng, SetPositions(u"City", {c_west, c_east}), 1);

  EXPECT_TRUE(IsLabelActive(eng, map.LabelNumber(u"town")));
  EXPECT_EQ(Lab_DelCode(eng, map.LabelNumber(u"hamlet")), EDelLabReason::FeatureBlocksHigherPriorityLabel);
  EXPECT_EQ(RasterRefs(LabelFeatureIndex(eng, map.LabelNumber(u"hamlet"))), 0);
}

}  // namespace
}  // namespace pondra

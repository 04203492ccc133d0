/*
 * Checks the store of partial scores, which keeps for each label, position and slot a number and
 * whether it is exact, a lower bound or unknown. The fixture makes one point label and one line
 * label with a position each and turns caching on; the tests then store, look up and invalidate
 * entries, directly or through a change to a feature.
 */
#include "raster/features/cached_scores.h"

#include "raster/cost/score_state.h"
#include "raster/features/raster_fixture.h"

namespace pondra {
namespace {

using enum ScoreKnowledge;

class CachedScores : public RasterFixture {
 protected:
  // The point comes first, because the label numbers below follow the order in which the features
  // are added.
  CachedScores() {
    AddPoint(Label(u"Oslo", pointClass));
    AddLine(straightLine, Label(u"Nile", lineClass));
    for (const int ilab : {c_pointLabel, c_lineLabel}) AddPosition(ilab);
    eng.scoreState().g_partModeScoreCaching = true;
  }

  std::pair<ScoreKnowledge, int32_t> Lookup(int ilab, int slot) const {
    const CachedScore cached = LookupPartModeScore(eng, ilab, 1, slot);
    return {cached.knowledge, cached.score};
  }

  static constexpr int c_pointLabel = 1;
  static constexpr int c_lineLabel = 2;
};

TEST_F(CachedScores, EachSlotKnowsWhetherItsScoreIsExact) {
  StorePartModeScore(eng, c_pointLabel, 1, 0, 70, false);
  StorePartModeScore(eng, c_pointLabel, 1, 1, 90, true);
  // There is no third slot to keep: the store is dropped and the lookup reports None.
  StorePartModeScore(eng, c_pointLabel, 1, 2, 5, false);
  EXPECT_EQ(Lookup(c_pointLabel, 0), std::pair(Exact, 70));
  EXPECT_EQ(Lookup(c_pointLabel, 1), std::pair(Bound, 90));
  EXPECT_EQ(Lookup(c_pointLabel, 2).first, None);

  // A score above 0x3FFFFFFF does not fit, so it is kept as that largest value and marked as a
  // bound, although it was handed over as exact.
  StorePartModeScore(eng, c_pointLabel, 1, 0, 0x40000000, false);
  InvalidatePartModeScore(eng, c_pointLabel, 1, 1);
  EXPECT_EQ(Lookup(c_pointLabel, 0), std::pair(Bound, 0x3FFFFFFF));
  EXPECT_EQ(Lookup(c_pointLabel, 1).first, None);

  eng.scoreState().g_partModeScoreCaching = false;
  EXPECT_EQ(Lookup(c_pointLabel, 0).first, None);
}

TEST_F(CachedScores, LabelsOfVeryManyPartsAreNotCached) {
  for (const auto& [ilab, mostSplits] : {std::pair(c_pointLabel, 12), std::pair(c_lineLabel, 24)}) {
    RawLabel& label = LabelObject(eng, ilab);
    label.stacked = true;
    // The limit is inclusive and depends on the kind of label: at -12 a point label is still
    // cached, at -13 no longer; for a line label the step lies between -24 and -25.
    label.splitIndex = -mostSplits;
    EXPECT_TRUE(ArePositionScoresCached(eng, ilab, 1));
    --label.splitIndex;
    EXPECT_FALSE(ArePositionScoresCached(eng, ilab, 1));
  }
}

TEST_F(CachedScores, AreForgottenByKindOrAllAtOnce) {
  InvalidateScoresNearFeature(eng, 0, PlacementKind::Line);
  // Nothing has been stored in this test: an entry of a newly added position already reads as
  // exact until it is invalidated.
  EXPECT_EQ(Lookup(c_pointLabel, 0).first, Exact);
  EXPECT_EQ(Lookup(c_lineLabel, 0).first, None);
  InvalidateScoresNearFeature(eng, 0);
  EXPECT_EQ(Lookup(c_pointLabel, 1).first, None);
}

TEST_F(CachedScores, AreForgottenNearAFeatureThatIsDeleted) {
  const int line = LabelFeatureIndex(eng, c_lineLabel);  // It is 2 wide and lies at y = 0.
  // The line's upper edge is at y = 1, so these bounds begin 1.5 above it, near enough to be
  // affected, while those of the point label begin 29 above it.
  LabelObject(eng, c_lineLabel).TrlPsnsBnds = {40, 2.5, 60, 12};
  LabelObject(eng, c_pointLabel).TrlPsnsBnds = {40, 30, 60, 40};
  SetFeatureDelCode(eng, line, EDelLabReason::EditedManually);
  EXPECT_EQ(Lookup(c_lineLabel, 0).first, None);
  EXPECT_EQ(Lookup(c_pointLabel, 0).first, Exact);
}

}  // namespace
}  // namespace pondra

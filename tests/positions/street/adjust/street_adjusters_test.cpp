#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/run/quality_settings.h"
#include "layout/words/part_angle_state.h"
#include "layout/words/part_angles.h"
#include "positions/common/part_distances.h"
#include "positions/street/adjust/by_bend.h"
#include "positions/street/adjust/by_overlap.h"
#include "positions/street/adjust/for_conflicts.h"
#include "positions/street/adjust/part_search.h"
#include "positions/street/adjust/part_shift_toolkit.h"
#include "positions/street/words/word_distances.h"
#include "raster/cost/score_state.h"
#include "raster/features/feature_raster.h"
#include "raster/labels/label_raster.h"
#include "support/layout_fixture.h"

namespace pondra {
namespace {

/// "Elm Road" in a fixed-pitch font of width unit 6, laid by hand along a street: "Elm" from 150 along the street's
/// path, "Road" laid against the path and ending 190 before the path's end. At the best quality a step is a quarter
/// of the width unit.
class StreetAdjusters : public LayoutFixture {
 protected:
  static constexpr int c_position = 1;
  static constexpr double c_step = 1.5;
  static constexpr double c_firstWord = 150.0;
  static constexpr double c_secondWord = 190.0;

  void Lay() {
    AddPosition();
    TrialPosition& position = Position(c_position);
    position.crvId = 1;
    position.layout.Edit().numWords = 2;
    SetPartDist1(position, 1, c_firstWord);
    SetPartDist1(position, 2, c_secondWord);
    SavePartDist1(position);
    SavePartDist2(position);
    eng.quality().lqlt_prt_1 = true;
  }

  double Word(int word) { return GetPartDist1(Position(c_position), word); }
  double Baseline(int word) { return GetPartDist3(Position(c_position), word); }
  double Bend() {
    PartAngleTable(eng, 0, c_label, c_position);
    return eng.partAngles().g_maxBendAngle;
  }
  int32_t FeatureCost(PieceRange pieces = {}) {
    return ScoreParts(eng, c_label, c_position, ScoreMode::Features, c_noCutoff, pieces).featureSum;
  }

  /// Writes into the label raster another copy of the text, whose "Elm" lies where this one's does.
  void WriteCopyOverFirstWord() {
    const int other = AddPosition();
    SetPartDist1(Position(other), 1, c_firstWord);
    SetPartDist1(Position(other), 2, c_secondWord + 100.0);
    Position(other).crvId = 1;
    Position(other).layout.Edit().numWords = 2;
    Lab_AddToRaster(eng, c_label, other, GetLabelRasterGeometryMode(eng));
  }

  /// Lays the street out to the feature raster, with a barrier over "Elm", and takes the street itself out.
  void RasteriseWithBarrierOverFirstWord() {
    map.AddStreet({{0, 100}, {400, 100}}, u"Elm Road");
    map.AddBarrier({150, 90, 170, 110});
    map.RunThrough(ProcessNumber::RasteriseFeatures);
    Lay();
    DerasteriseFeature(eng, FeatureRasterMode::Erase, LabelFeatureIndex(eng, c_label), EraseRecord::None);
    ASSERT_GT(FeatureCost({1, 1}), 0);
  }
};

TEST_F(StreetAdjusters, ATextOnACornerMovesBackUntilItsLastWordIsOffIt) {
  map.AddStreet({{0, 100}, {200, 100}, {200, 300}}, u"Elm Road");
  Measure();
  Lay();
  ASSERT_GT(Bend(), c_partBendLimit);

  EXPECT_TRUE(AdjustPartsByCount(eng, c_label, c_position));
  // "Road" ends at 210 on a corner at 200. It cannot move alone, since its moves leave the text's first corner
  // where it was; the whole text moves, the sides taking turns, and is clear after 7 steps back: 210 - 10.5 < 200.
  EXPECT_DOUBLE_EQ(Word(1), c_firstWord - 7 * c_step);
  EXPECT_DOUBLE_EQ(Word(2), c_secondWord + 7 * c_step);
  EXPECT_DOUBLE_EQ(Baseline(1), Word(1));
  EXPECT_DOUBLE_EQ(Baseline(2), Word(2));
  EXPECT_LE(Bend(), c_partBendLimit);
}

TEST_F(StreetAdjusters, ATextOnAStraightStreetIsLeftAsItIs) {
  map.AddStreet({{0, 100}, {400, 100}}, u"Elm Road");
  Measure();
  Lay();
  EXPECT_FALSE(AdjustPartsByCount(eng, c_label, c_position));
  EXPECT_EQ(Word(1), c_firstWord);
  EXPECT_EQ(Word(2), c_secondWord);
}

TEST_F(StreetAdjusters, AWordOfTextThatMayStretchMovesAloneOffWhatItCovers) {
  map.streetClass()->SetStretchCharSpacing(true);
  RasteriseWithBarrierOverFirstWord();

  AdjustPartsByOverlap(eng, c_label, c_position);
  EXPECT_EQ(Word(2), c_secondWord);
  const double moved = Word(1) - c_firstWord;
  EXPECT_LT(moved, 0.0);
  EXPECT_EQ(FeatureCost(), 0);
  EXPECT_DOUBLE_EQ(Baseline(1), Word(1));

  // With room to spare on its path the word moves by twice the step. Towards the end it soon runs into "Road".
  const double step = 2 * c_step;
  EXPECT_DOUBLE_EQ(moved / step, std::round(moved / step));
}

TEST_F(StreetAdjusters, TextOfFixedSpacingMovesAsAWholeTowardsTheStartFirst) {
  RasteriseWithBarrierOverFirstWord();

  AdjustPartsByOverlap(eng, c_label, c_position);
  const double moved = Word(1) - c_firstWord;
  EXPECT_LT(moved, 0.0);
  EXPECT_DOUBLE_EQ(Word(2) - c_secondWord, -moved);
  EXPECT_EQ(FeatureCost(), 0);
  EXPECT_DOUBLE_EQ(Baseline(2), Word(2));
  // Side A, towards the start, is searched to its end before side B begins.
  const double step = 2 * c_step;
  EXPECT_DOUBLE_EQ(moved / step, std::round(moved / step));
}

TEST_F(StreetAdjusters, AStepBelowTheSpacingOfTheCoordinatesMakesNoTrial) {
  RasteriseWithBarrierOverFirstWord();
  {
    // The street runs to x = 400, where doubles lie 2^-44 apart.
    const AdjusterFrame frame(eng, c_label, c_position);
    const double spacing = std::ldexp(1.0, -44);
    for (const auto& [step, searched] : {std::pair(spacing / 2, 0.0), std::pair(spacing * 0.99, 0.0),
                                         std::pair(spacing, spacing), std::pair(1.5, 1.5)}) {
      EXPECT_EQ(StepAlongLine(eng, step), searched) << step;
    }
  }

  // A step of a quarter of that spacing: the text keeps its place over the barrier, at once.
  eng.quality().rqlt_prt = std::ldexp(1.0, -46) / (2 * 6.0);
  const int32_t before = FeatureCost();
  AdjustPartsByOverlap(eng, c_label, c_position);
  EXPECT_EQ(Word(1), c_firstWord);
  EXPECT_EQ(Word(2), c_secondWord);
  EXPECT_EQ(FeatureCost(), before);
}

TEST_F(StreetAdjusters, ATrialLaidAsTheLastCostsTheSameUntilARasterUnderItChanges) {
  RasteriseWithBarrierOverFirstWord();
  const Weighing weighing{.conflicts = ConflictMode::LabelsAndFeatures};
  const auto fresh = [&] {
    const PositionCost cost =
        ScoreParts(eng, c_label, c_position, ScoreMode::Rasters, ConflictCutoff(eng, 1000, 1000000));
    return std::pair(cost.labelSum, cost.featureSum);
  };
  const std::pair<int32_t, int32_t> barrierAlone = fresh();
  ASSERT_EQ(barrierAlone.first, 0);
  BestTrial best(eng, weighing, {1000, 1000000}, 200.0);
  const auto trial = [&] {
    BuildPlaced(eng, c_label, c_position);
    const PartCost cost = best.Score(c_label, c_position, {});
    return std::pair(cost.labels, cost.features);
  };
  EXPECT_EQ(trial(), barrierAlone);
  EXPECT_EQ(trial(), barrierAlone);
  EXPECT_EQ(eng.scoreState().g_overlapScore, barrierAlone.second);

  // Another copy of the text over "Elm" comes into the label raster between two trials laid alike.
  WriteCopyOverFirstWord();
  const std::pair<int32_t, int32_t> withCopy = fresh();
  ASSERT_GT(withCopy.first, 0);
  EXPECT_EQ(trial(), withCopy);
  EXPECT_EQ(eng.scoreState().g_overlapCount, withCopy.first);
}

TEST_F(StreetAdjusters, ConflictsMoveTheWordsButLeaveTheBaselineToTheCaller) {
  map.streetClass()->SetStretchCharSpacing(true);
  map.AddStreet({{0, 100}, {400, 100}}, u"Elm Road");
  map.RunThrough(ProcessNumber::RasteriseFeatures);
  Lay();
  // Another copy of the text where "Elm" lies stands in the label raster.
  WriteCopyOverFirstWord();
  ASSERT_GT(ScoreParts(eng, c_label, c_position, ScoreMode::Labels, c_noCutoff).labelSum, 0);

  EXPECT_TRUE(AdjustPartsForConflicts(eng, ConflictMode::Labels, c_label, c_position));
  EXPECT_EQ(ScoreParts(eng, c_label, c_position, ScoreMode::Labels, c_noCutoff).labelSum, 0);
  EXPECT_NE(Word(1), c_firstWord);
  EXPECT_EQ(Baseline(1), c_firstWord);
}

TEST_F(StreetAdjusters, OnlyTheLatePassThatWeighsFeaturesMovesTextOffThem) {
  map.streetClass()->SetStretchCharSpacing(true);
  RasteriseWithBarrierOverFirstWord();

  EXPECT_FALSE(AdjustPartsForConflicts(eng, ConflictMode::Labels, c_label, c_position));
  EXPECT_EQ(Word(1), c_firstWord);

  EXPECT_TRUE(AdjustPartsForConflicts(eng, ConflictMode::LabelsAndFeatures, c_label, c_position));
  EXPECT_NE(Word(1), c_firstWord);
  EXPECT_EQ(FeatureCost(), 0);
  EXPECT_EQ(Baseline(1), c_firstWord);
}

}  // namespace
}  // namespace pondra

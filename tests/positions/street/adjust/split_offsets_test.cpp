#include "positions/street/adjust/split_offsets.h"

#include <gtest/gtest.h>

#include "engine/records/street_pass_state.h"
#include "engine/run/quality_settings.h"
#include "layout/measures/label_measures.h"
#include "positions/common/part_distances.h"
#include "positions/street/adjust/part_shift_toolkit.h"
#include "raster/features/feature_raster.h"
#include "support/layout_fixture.h"

namespace pondra {
namespace {

/// "Elm Road" beside a street along y = 100, split in two: "Elm" above the street at an offset of 20, "Road" below it.
/// A barrier may lie above the street over "Elm", at y = 119 and higher.
class SplitOffsets : public LayoutFixture {
 protected:
  static constexpr int c_position = 1;
  static constexpr float c_startOffset = 20.0f;
  static constexpr int c_offsetSteps = 4;  ///< At the best quality.

  void Lay(bool withBarrier) {
    map.streetClass()->SetPlacementCode(LinePlacementCode::CurvedBeside);
    map.AddStreet({{0, 100}, {400, 100}}, u"Elm Road");
    if (withBarrier) map.AddBarrier({140, 119, 175, 135});
    map.RunThrough(ProcessNumber::RasteriseFeatures);
    DerasteriseFeature(eng, FeatureRasterMode::Erase, LabelFeatureIndex(eng, c_label), EraseRecord::None);

    AddPosition();
    TrialPosition& position = Position(c_position);
    position.crvId = 1;
    position.splId = c_splitInHalves;
    position.offId = 1;
    position.layout.Edit().numWords = 2;
    position.layout.Edit().off = c_startOffset;
    SetPartDist1(position, 1, 150.0);
    SetPartDist1(position, 2, 200.0);
    SavePartDist1(position);
    SavePartDist2(position);
    eng.streetPass().g_variantIndex = 1;  // The base variant slides no piece along the line.
    eng.quality().lqlt_prt_1 = true;
  }

  float Offset() { return Position(c_position).layout->off; }
  int32_t FirstPieceCostAt(float offset) {
    Position(c_position).layout.Edit().off = offset;
    return ScoreParts(eng, c_label, c_position, ScoreMode::Features, c_noCutoff, {1, 1}).featureSum;
  }
};

TEST_F(SplitOffsets, TheCoveredPieceComesTowardsTheLineInEqualStepsUntilItIsFree) {
  Lay(true);
  const double least = LabelLineOffsetDistance(eng, c_position, c_label, LabelFeatureIndex(eng, c_label));
  ASSERT_LT(least, c_startOffset);
  ASSERT_GT(FirstPieceCostAt(c_startOffset), 0);

  AdjustSplitPartOffsets(eng, c_label, c_position);
  const float kept = Offset();
  const double step = (c_startOffset - least) / c_offsetSteps;
  const double steps = (c_startOffset - kept) / step;
  EXPECT_GE(steps, 1.0);
  EXPECT_LE(steps, c_offsetSteps);
  EXPECT_NEAR(steps, std::round(steps), 1e-5);
  EXPECT_EQ(GetPartDist1(Position(c_position), 1), 150.0);
  EXPECT_EQ(GetPartDist1(Position(c_position), 2), 200.0);

  // It stopped at the first step that clears the barrier.
  EXPECT_EQ(FirstPieceCostAt(kept), 0);
  EXPECT_GT(FirstPieceCostAt(static_cast<float>(kept + step)), 0);
}

TEST_F(SplitOffsets, APieceThatCoversNothingKeepsItsOffset) {
  Lay(false);
  AdjustSplitPartOffsets(eng, c_label, c_position);
  EXPECT_EQ(Offset(), c_startOffset);
}

}  // namespace
}  // namespace pondra

/*
 * Checks that, once a label's feature is deleted, cutting its positions to two goes by their order
 * and not by their scores: 9 and 8 stay, and the better 1 goes.
 */
#include "positions/common/position_limit.h"

#include "engine/store/features/feature_store.h"
#include "model/labels/label_fixture.h"
#include "model/positions/trial_position.h"

namespace pondra {
namespace {

using PositionLimits = LabelFixture;

TEST_F(PositionLimits, KeepTheFirstOnesWhenTheFeatureIsGone) {
  RawLabel label = MakeLabel(u"Oslo");
  Register(label);
  SetFeatureDelCode(eng, 1, EDelLabReason::FeatureDeleted);
  for (const int score : {9, 8, 1}) AppendLabelTrialPosition(label).geomScore = score;
  TruncateTrialPositions(label, 2);
  ASSERT_EQ(label.PositionCount(), 2);
  EXPECT_EQ(label.Position(2).geomScore, 8);
}

}  // namespace
}  // namespace pondra

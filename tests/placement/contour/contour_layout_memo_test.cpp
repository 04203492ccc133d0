/*
 * Checks when the memo of contour layouts hands back what it holds and when it starts again empty.
 * Layouts are stored per label for one text width, and layings and paths are kept beside them.
 * Another width, a change in the engine's count of label changes, or a plain run makes them
 * unavailable.
 */
#include "placement/contour/contour_layout_memo.h"

#include <gmock/gmock.h>

#include "engine/eng.h"
#include "engine/records/generation_state.h"
#include "engine/run/run_state.h"
#include "support/test_map.h"

namespace pondra {
namespace {

class ContourLayouts : public testing::Test {
 protected:
  // Marks the label's layouts at one percentage, so that a later call to Of shows whether they
  // were kept.
  LabelLayouts& Keep(int ilab, double width, int percent) {
    LabelLayouts& layouts = memo.Of(eng, ilab, width);
    layouts.atPercent[percent] = LaidAtPercent{};
    layouts.offsets[{percent, 5}].push_back({});
    return layouts;
  }

  TestMap map;
  Eng& eng = map.eng();
  ContourLayoutMemo memo;
};

TEST_F(ContourLayouts, AreKeptForEachLabelAtTheWidthOfItsText) {
  Keep(1, 30.0, 40);
  Keep(2, 20.0, 60);

  const LabelLayouts& first = memo.Of(eng, 1, 30.0);
  EXPECT_TRUE(first.atPercent[40].has_value());
  EXPECT_FALSE(first.atPercent[60].has_value());
  EXPECT_TRUE(memo.Of(eng, 2, 20.0).atPercent[60].has_value());
}

TEST_F(ContourLayouts, AreForgottenForAnotherWidthOrOnceALabelMayHaveChanged) {
  Keep(1, 30.0, 40);
  const LabelLayouts& wider = memo.Of(eng, 1, 31.0);
  EXPECT_FALSE(wider.atPercent[40].has_value());
  EXPECT_TRUE(wider.offsets.empty());

  // Stored again, because asking for width 31 has dropped the layouts for width 30.
  Keep(1, 30.0, 40);
  Keep(2, 20.0, 60);
  ++eng.generation().m_labelChanges;
  EXPECT_FALSE(memo.Of(eng, 1, 30.0).atPercent[40].has_value());
  EXPECT_FALSE(memo.Of(eng, 2, 20.0).atPercent[60].has_value());
}

TEST_F(ContourLayouts, AreKeptForNothingInAPlainRun) {
  Keep(1, 30.0, 40);
  memo.NoteLaying(eng, 1, 7);
  memo.KeepPath(eng, 3, Polyline());
  EXPECT_EQ(memo.LatestLaying(eng, 1), 7u);
  EXPECT_NE(memo.FindPath(eng, 3), nullptr);

  // Switching to a plain run hides what was stored before, and what is stored from now on is
  // already gone at the next call.
  eng.runState().m_plain = true;
  EXPECT_FALSE(memo.Of(eng, 1, 30.0).atPercent[40].has_value());
  EXPECT_FALSE(Keep(2, 20.0, 60).atPercent[40].has_value());
  EXPECT_FALSE(memo.Of(eng, 2, 20.0).atPercent[60].has_value());
  memo.NoteLaying(eng, 2, 8);
  EXPECT_EQ(memo.LatestLaying(eng, 1), 0u);
  EXPECT_EQ(memo.LatestLaying(eng, 2), 0u);
  EXPECT_EQ(memo.FindPath(eng, 3), nullptr);
}

}  // namespace
}  // namespace pondra

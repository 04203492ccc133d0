// The result of a label that has a position.

#include "engine/store/chosen_position.h"
#include "geometry/map_transform.h"
#include "layout/results/core_label.h"
#include "model/positions/trial_position.h"
#include "support/point_matchers.h"
#include "support/test_map.h"

namespace pondra {
namespace {

using namespace testing;

// The reduction and the map scale multiply: a size of 10 at 50 percent height and scale 3 gives
// 15. The width factor is the width reduction relative to the height, 40 / 50 = 0.8.
TEST(PositionedLabels, TakeTheSizeAndAnchorOfTheirPositionIntoMapUnits) {
  TestMap map;
  map.pointClass()->SetMinReductionFactor(5);
  map.pointClass()->SetCompressionLimit(80);
  map.AddPoint({100, 100}, u"Oslo");
  Eng& eng = map.RunThrough(ProcessNumber::LabelDimensions);
  TrialPosition& position = AppendLabelTrialPosition(LabelObject(eng, 1));
  position.cnt = {150, 120};
  position.rdcFactor = {.width = 40, .height = 50};
  position.ftrAnchor.Edit() = {101, 102};
  // Makes the appended position the label's chosen one; positions are numbered from 1.
  SetChosenPosition(eng, 1, 1);

  const auto label = BuildCoreLabels(LabelObject(eng, 1), {.sx = 3, .sy = 3});
  EXPECT_EQ(label->GetResultStatus(), ResultStatus::Placed);
  EXPECT_DOUBLE_EQ(label->font()->GetSize(), 15);
  EXPECT_DOUBLE_EQ(label->font()->GetWidthFactor(), 0.8);
  EXPECT_NEAR(label->GetOrientedSize().width, 24 * 0.4 * 3, 1e-3);
  EXPECT_NEAR(label->GetCentre().x, 450, 1e-3);
  // The anchor is scaled like every other point: 101 * 3 and 102 * 3.
  EXPECT_THAT(label->GetLeaderLine(), AreAt({{303, 306}}));
}

TEST(PositionedLabels, HaveTheLinesThatTheirSeparatorsMake) {
  TestMap map;
  auto& stacking = map.pointClass().Stack();
  // The comma breaks the line and disappears. The hyphen stays at the end of its line because of
  // breakAfter, while the bracket, without it, opens the next line.
  stacking.AddSeparator(u',', {.forced = true, .visible = false});
  stacking.AddSeparator(u'-', {.forced = true, .breakAfter = true});
  stacking.AddSeparator(u'(', {.forced = true});
  map.AddPoint({250, 250}, u"Upper,Stoke-Trent(North)");

  const ResultLabel label = map.Place().Label(u"Upper,Stoke-Trent(North)");
  EXPECT_THAT(label.lines, ElementsAre(u"Upper", u"Stoke-", u"Trent", u"(North)"));
  EXPECT_EQ(label.layout, PondraEngine::LayoutState::Justified);
}

}  // namespace
}  // namespace pondra

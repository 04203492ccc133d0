/*
 * Checks the signed distance between the anchor of a line label and its middle, for each pairing
 * of anchored part and position mode in a table, on two lines that run in opposite directions.
 */
#include "layout/measures/line_anchor.h"

#include "support/layout_fixture.h"

namespace pondra {
namespace {

using LineAnchor = LayoutFixture;

TEST_F(LineAnchor, AnAnchoredEndPutsTheMiddleHalfALabelAway) {
  map.lineClass()->SetPlacementCode(LinePlacementCode::Straight);
  map.lineClass()->SetRepeat(false);
  map.AddLine({{10, 100}, {200, 100}}, u"East");
  map.AddLine({{200, 150}, {10, 150}}, u"West");
  Measure();
  // Loading has turned the line round.
  LabelObject(eng, map.LabelNumber(u"West")).GetFeature()->SetGeometry(PathThrough({{200, 150}, {10, 150}}));

  // The number is the offset expected for "East": four characters of 6 make 24, so half a label is
  // 12. It is 0 where the centre is anchored or the label may stand anywhere.
  const std::tuple<LabelAnchorPart, LinePositionMode, double> cases[] = {
      {LabelAnchorPart::NearEnd, LinePositionMode::AfterStart, 12},
      {LabelAnchorPart::NearEnd, LinePositionMode::BeforeEnd, -12},
      {LabelAnchorPart::FarEnd, LinePositionMode::BeforeStart, 12},
      {LabelAnchorPart::FarEnd, LinePositionMode::AfterEnd, -12},
      {LabelAnchorPart::Centre, LinePositionMode::AfterStart, 0},
      {LabelAnchorPart::NearEnd, LinePositionMode::Anywhere, 0},
  };
  for (const auto& [part, mode, offset] : cases) {
    map.lineClass()->SetOffsetSide(part);
    map.lineClass()->SetPositionMode(mode);
    EXPECT_NEAR(GetLineLabelSideOffset(eng, map.LabelNumber(u"East"), OutlineCase::TextOnly, 0), offset, 1e-9);
    // This line runs from right to left again, so the same shift has the opposite sign.
    EXPECT_NEAR(GetLineLabelSideOffset(eng, map.LabelNumber(u"West"), OutlineCase::TextOnly, 0), -offset, 1e-9);
  }
}

}  // namespace
}  // namespace pondra

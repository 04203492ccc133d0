/*
 * Measures small maps of one label and checks the values worked out from the class settings and
 * the font. Most rows get a map of their own, because the settings have to be in place before
 * measuring; a test that changes something afterwards calls the function that works the value out
 * again. In the expected numbers a character is 6 wide and 8 high, so its diagonal is 10.
 */
#include "text/measure/derived_parameters.h"

#include <cmath>

#include "engine/labels/priority_state.h"
#include "engine/records/fit_scale_state.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "text/measure/alignment.h"
#include "text/measure/box_extents.h"
#include "text/measure/current_label.h"
#include "text/measure/label_flags.h"
#include "text/measure/measured_map.h"

namespace pondra {
namespace {

constexpr double c_tolerance = 1e-9;

Eng& MeasureLabelOfKind(MeasuredMap& map, PlacementKind kind, int32_t placementCode) {
  TestClass* labelClass = &map.pointClass();
  if (kind == PlacementKind::Point) {
    map.AddPoint({100, 100}, u"Text");
  } else if (kind == PlacementKind::Area) {
    labelClass = &map.areaClass();
    map.AddArea(RingOf({100, 100, 300, 300}), u"Text");
  } else {
    labelClass = kind == PlacementKind::Line ? &map.lineClass() : &map.streetClass();
    map.AddLine({{100, 100}, {300, 100}}, u"Text", *labelClass);
  }
  // The code goes in as a plain number, so that values such as -1 can be tried, and before the map
  // is measured.
  labelClass->properties().placementCode = placementCode;
  return map.Measure();
}

// The meaning of a code depends on the kind: 7 gives alignment 7 for a point, 7 with an offset for
// a line and 3 for an area. For areas, 15 and -1 both end up at 0.
TEST(Alignment, FollowsFromTheKindAndThePlacementCode) {
  using enum PlacementKind;
  const struct {
    PlacementKind kind;
    int32_t code;
    int alignment;
    bool offset;
    bool perpendicular;
  } cases[] = {
      {Point, 7, 7, false, false},  {Point, 13, 2, false, false}, {Point, 40, 18, false, false},
      {Line, 0, 1, false, false},   {Line, 7, 7, true, false},    {Line, 12, 9, true, false},
      {Line, 16, 2, true, true},    {Line, 17, 2, false, true},   {Area, 7, 3, false, false},
      {Area, 8, 7, false, false},   {Area, 12, 2, true, false},   {Area, 14, 14, true, false},
      {Area, 15, 0, false, false},  {Area, -1, 0, false, false},  {Street, 2, 3, false, false},
      {Street, 3, 1, false, false}, {Street, 8, 4, false, false}, {Street, 9, 2, false, false},
  };
  for (const auto& [kind, code, alignment, offset, perpendicular] : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << ", code " << code);
    MeasuredMap map;
    const Eng& eng = MeasureLabelOfKind(map, kind, code);
    EXPECT_EQ(iprm_rb_lab_alg(LabelObject(eng, 1)), alignment);
    EXPECT_EQ(iprm_rb_lab_alg_off(eng, 1), offset);
    EXPECT_EQ(iprm_rb_lab_alg_prp(eng, 1), perpendicular);
  }
}

TEST(LabelFlags, SeeAChangeOfTheClassOnlyWhenTheyAreCachedAgain) {
  MeasuredMap map;
  Eng& eng = MeasureLabelOfKind(map, PlacementKind::Line, 3);
  // The raster count lies among the cached flags but does not come from the class, so caching
  // again must leave it at 2.
  LabelObject(eng, 1).flags.rasterCount = 2;
  map.lineClass()->SetStretchCharSpacing(true);
  map.lineClass()->SetAbbreviation(AbbreviationMode::Truncation);
  EXPECT_FALSE(iprm_rb_lab_stretch_chr_spc(eng, 1));
  EXPECT_FALSE(iprm_rb_lab_hyp(eng, 1));

  CacheLabelFlags(eng, 1);
  EXPECT_TRUE(iprm_rb_lab_stretch_chr_spc(eng, 1));
  EXPECT_TRUE(iprm_rb_lab_hyp(eng, 1));
  EXPECT_EQ(iprm_rb_lab_abb(eng, 1), AbbreviationMode::Truncation);
  EXPECT_EQ(LabelObject(eng, 1).flags.rasterCount, 2);
}

// The six letters take 36 and leave two gaps. A street of 54 has (54 - 36) / 2 = 9 for each, 150
// percent of 6; one of 30 has nothing to spare, so half a unit remains. A font spacing of 1.8, or
// 30 percent, is raised to 50 as well.
TEST(WordSpacing, OfAStreetLabelShrinksToFitButNotBelowHalfAUnit) {
  const struct {
    double ofFont;
    double streetLength;
    double percent;
  } cases[] = {{12, 300, 200}, {12, 36 + 2 * 9, 150}, {12, 30, 50}, {1.8, 300, 50}};
  for (const auto& [ofFont, streetLength, percent] : cases) {
    MeasuredMap map;
    map.streetClass().font().SetWordSpacing(ofFont);
    map.streetClass()->SetStretchWordSpacing(true);
    map.streetClass()->SetMaxWordSpacing(160);
    map.AddStreet({{100, 100}, {100 + streetLength, 100}}, u"ab cd ef");
    const Eng& eng = map.Measure();
    EXPECT_NEAR(rprmp_rb_lab_wrd_spc(eng, 1), percent, c_tolerance);
    // The maximum gives way to the spacing itself: 200 percent lifts the limit of 160.
    EXPECT_NEAR(rprmp_rb_lab_wrd_spc_max(eng, 1), std::max(percent, 160.0), c_tolerance);
    EXPECT_EQ(rprmp_rb_lab_chr_spc_max(eng, 1), c_unlimitedSpacing);
  }
}

// In units of 6, 150 and 50 percent are 9 and 3: the least is 3 and the clearance holds the other
// 6. With 50 and 150 the difference would be -6, and the clearance stays at 0.06 instead. An
// overrun or a repeat interval brings the least down to 0.
TEST(Clearance, OfAStreetLabelIsSharedBetweenTheLeastAndThePreferred) {
  const struct {
    LinePlacementCode code;
    double preferredPercent;
    double leastPercent;
    double overrun;
    double repeatInterval;
    double clearance;
    double least;
  } cases[] = {
      {LinePlacementCode::Curved, 0, 0, 0, 0, 0.06, 0},  {LinePlacementCode::CurvedBeside, 50, 0, 0, 0, 6, 0},
      {LinePlacementCode::Curved, 150, 50, 0, 0, 6, 3},  {LinePlacementCode::Curved, 50, 150, 0, 0, 0.06, 9},
      {LinePlacementCode::Curved, 150, 50, 10, 0, 9, 0}, {LinePlacementCode::Curved, 150, 50, 0, 40, 12, 0},
  };
  for (const auto& row : cases) {
    MeasuredMap map;
    LineClass& streets = map.streetClass();
    streets->SetPlacementCode(row.code);
    streets->SetClearance(row.preferredPercent);
    streets->SetSecondClearance(row.leastPercent);
    streets->SetMaxOverrun(row.overrun);
    streets->SetRepeatInterval(row.repeatInterval);
    map.AddStreet({{100, 100}, {400, 100}}, u"Mall");
    const Eng& eng = map.Measure();
    EXPECT_NEAR(rprm_rb_lab_clr(eng, 1), row.clearance, c_tolerance);
    EXPECT_NEAR(rprm_rb_lab_clr_min(eng, 1), row.least, c_tolerance);
  }
}

TEST(LinePositionRange, KeepsTheLabelOnItsLineAndCountsFromTheFirstVertex) {
  using enum LinePositionMode;
  using enum LabelAnchorPart;
  // The label is 15 percent of the line; it may shift 30 percent either way.
  const struct {
    LinePositionMode mode;
    LabelAnchorPart part;
    double offset;
    bool backwards;
    std::optional<LinePositionRange> range;
  } cases[] = {
      {Anywhere, Centre, 20, false, std::nullopt},     {AfterStart, Centre, 20, false, {{7, 20, 50}}},
      {AfterStart, NearEnd, 20, false, {{0, 20, 50}}}, {AfterStart, Centre, 2, false, {{2, 2, 32}}},
      {AfterStart, Centre, 80, false, {{50, 80, 92}}}, {BeforeStart, Centre, 20, false, {{-50, -20, -7}}},
      {BeforeEnd, Centre, 20, false, {{50, 80, 93}}},  {AfterEnd, Centre, 20, false, {{107, 120, 150}}},
      {AfterStart, Centre, 20, true, {{50, 80, 93}}},
  };
  // Offset 20 less 30 would be -10, but a centred label needs half its 15 percent before it, so
  // the range starts at 7, cut from 7.5. A near end may go down to 0. Offset 2 lies below 7
  // already, and there the range starts at the offset itself.
  for (const auto& [mode, part, offset, backwards, range] : cases) {
    MeasuredMap map;
    LineClass& lines = map.lineClass();
    lines->SetPositionMode(mode);
    lines->SetOffsetSide(part);
    lines->SetStartOffset(offset);
    lines->SetPositionRange(-30, 30);
    map.AddLine({{100, 100}, {260, 100}}, u"Text");
    Eng& eng = map.Measure();
    // The setting still counts from the old start, which is now the last vertex, so 20 becomes 80.
    if (backwards) ReverseFeature(eng, 1);
    EXPECT_EQ(iprm_rb_lab_psnx_rng(eng, 1), range) << static_cast<int>(mode) << " at " << offset;

    // With both vertices on one point the line has no length to take a percentage of.
    SetFeatureVertex(eng, 1, 2, FeatureFirstPoint(eng, 1));
    EXPECT_EQ(iprm_rb_lab_psnx_rng(eng, 1), std::nullopt);
  }
}

TEST(CurrentLabel, ScalesItsBufferAndOffsetsByTheDiagonalOfThePercentages) {
  MeasuredMap map;
  map.pointClass()->SetCompressionLimit(50);
  map.pointClass()->SetCompressionStep(10);
  map.pointClass()->SetLabelBuffer(20);
  map.pointClass()->SetOffset({.offset = 3, .offsetRange = 4});
  Eng& eng = map.MeasurePointLabel(u"Oslo");
  const CurrentLabelBlock& block = eng.currentLabel().block;
  // At 75 percent width and full height the distances grow by sqrt(0.75 * 0.75 + 1) = 1.25, so the
  // buffer goes from 2 to 2.5. At full size their factor is 1. The width unit follows its own
  // percentage.
  const auto expectScale = [&](double width, double distances) {
    EXPECT_NEAR(block.widthUnit, 6 * width, c_tolerance);
    EXPECT_NEAR(block.diagonal, std::hypot(6 * width, 8), c_tolerance);
    EXPECT_NEAR(block.buffer, 2 * distances, c_tolerance);
    EXPECT_NEAR(block.minOffset, 3 * distances, c_tolerance);
    EXPECT_NEAR(block.offsetRange, 4 * distances, c_tolerance);
  };
  SelectCurrentLabel(eng, 1);
  ApplyLabelScaleFactors(eng, 1, ScaleMode::Apply);
  expectScale(1, 1);

  eng.fitScale().m_widthPercent = 75;
  ApplyLabelScaleFactors(eng, 1, ScaleMode::Apply);
  expectScale(0.75, 1.25);
  // Restoring brings back the full size although the percentage is still 75.
  ApplyLabelScaleFactors(eng, 1, ScaleMode::Restore);
  expectScale(1, 1);
}

TEST(BoxExtents, DependOnWhatTheShapeIsFor) {
  using enum OutlineCase;
  // The box adds 4 and the mask 1. The buffer is 5 at most, and weighs 0.8; a character's diagonal is 10.
  const struct {
    OutlineCase outline;
    int factor;
    bool strictBuffer;
    bool background;
    double margin;
  } cases[] = {
      {CharacterBoxes, 1, false, false, 4},
      {Placing, 0, false, false, 4},
      {Placing, 1, false, false, 4 + 2},
      {LabelRaster, 2, false, false, 4 + 8 + 1},
      {LabelRaster, 1, false, true, 4},
      {Scoring, 1, true, true, 4 + 4 + 1},
      {Scoring, 1, false, false, 4 + 2.5 + 1},
      {Scoring, 1, false, true, 4},
      {Result, 1, true, false, 0},
      {BoxOnly, 1, true, false, 4},
  };
  MeasuredMap map;
  map.pointClass().SetBox({.type = PondraEngine::BoxType::LineCallout, .borderWidth = 2, .leftMargin = 3});
  map.pointClass().font().SetExtraExtent(1);
  map.pointClass()->SetLabelBuffer(130);
  Eng& eng = map.MeasurePointLabel(u"Oslo");
  EXPECT_EQ(rprm_rb_lab_buf(eng, 1).level, 5);
  eng.priorityBuckets().m_priorityShare[1] = 0.8;
  SelectCurrentLabel(eng, 1);

  // The buffer weighs 5 * 0.8 = 4. Placing takes half of it, and LabelRaster with factor 2 takes
  // it twice: 4 + 8 + 1 = 13. Scoring takes all 4 if the buffer is strict, and otherwise 2.5, half
  // of the unweighted 5. A background without a strict buffer leaves just the box.
  for (const auto& [outline, factor, strictBuffer, background, margin] : cases) {
    map.pointClass()->SetBufferMode(strictBuffer);
    map.pointClass()->SetBackground(background);
    GetLabelBoxExtents(eng, 1, outline, factor);
    EXPECT_NEAR(eng.currentLabel().g_labelBuffer, margin, c_tolerance) << static_cast<int>(outline);
  }
}

}  // namespace
}  // namespace pondra

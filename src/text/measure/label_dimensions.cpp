#include "text/measure/label_dimensions.h"

#include <algorithm>

#include "engine/run/callbacks.h"
#include "engine/run/change_tracking.h"
#include "engine/run/process_timer.h"
#include "engine/store/chosen_position.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "model/labels/raw_label.h"
#include "report/run_statistics.h"
#include "support/scoped_restore.h"
#include "text/measure/characters/character_measures.h"
#include "text/measure/current_label.h"
#include "text/measure/line_ranges.h"
#include "text/measure/stacking.h"

namespace pondra {
namespace {

constexpr int c_passSlot = 1;

/// One of the two lines of a split label.
struct Line {
  TextSpan characters;
  double width = 0.0;
};

/// The longer line in stretches, by how the shorter one is justified against it.
struct LongerLineParts {
  TextSpan overhangLeft;   ///< Behind the shorter line, when both begin together.
  TextSpan overhangRight;  ///< Before it, when both end together.
  TextSpan overhangCentreStart;
  TextSpan overhangCentreEnd;

  // What remains beside the overhangs. A character on the border belongs to both.
  TextSpan sharedLeft;
  TextSpan sharedRight;
  TextSpan sharedCentre;
};

LongerLineParts DivideLongerLine(Eng& eng, int ilab, const Line& longer, double shorterWidth) {
  const auto [first, last] = longer.characters;
  const auto charAt = [&](double width) { return CharIndexAtWidth(eng, ilab, longer.characters, width); };
  const double excess = longer.width - shorterWidth;
  const int leftEnd = charAt(shorterWidth);
  const int rightStart = charAt(excess);
  const int centreStart = charAt(excess * 0.5);
  const int centreEnd = charAt((longer.width + shorterWidth) * 0.5);
  return {.overhangLeft = {leftEnd, last},
          .overhangRight = {first, rightStart},
          .overhangCentreStart = {first, centreStart},
          .overhangCentreEnd = {centreEnd, last},
          .sharedLeft = {first, leftEnd},
          .sharedRight = {rightStart, last},
          .sharedCentre = {centreStart, centreEnd}};
}

void MeasureOverhangs(Eng& eng, int ilab, const Line& upper, const Line& lower) {
  const bool upperIsLonger = lower.width < upper.width;
  const LongerLineParts parts =
      upperIsLonger ? DivideLongerLine(eng, ilab, upper, lower.width) : DivideLongerLine(eng, ilab, lower, upper.width);
  DimYRow& heights = eng.labelStore().LabelDimY[ilab];

  const auto towardsOtherLine = upperIsLonger ? LabelCharsMinY : LabelCharsMaxY;
  heights[DimY::OverhangLeft] = towardsOtherLine(eng, ilab, parts.overhangLeft);
  heights[DimY::OverhangRight] = towardsOtherLine(eng, ilab, parts.overhangRight);
  heights[DimY::OverhangCentreStart] = towardsOtherLine(eng, ilab, parts.overhangCentreStart);
  heights[DimY::OverhangCentreEnd] = towardsOtherLine(eng, ilab, parts.overhangCentreEnd);

  // The shorter upper line stands wholly above the lower one, however it is justified.
  const auto sharedBottom = [&](TextSpan part) {
    return LabelCharsMinY(eng, ilab, upperIsLonger ? part : upper.characters);
  };
  heights[DimY::SharedBottomLeft] = sharedBottom(parts.sharedLeft);
  heights[DimY::SharedBottomRight] = sharedBottom(parts.sharedRight);
  heights[DimY::SharedBottomCentre] = sharedBottom(parts.sharedCentre);
}

void MeasureTwoLines(Eng& eng, int ilab) {
  const auto measured = [&](TextSpan characters) { return Line{characters, MeasureLineWidth(eng, ilab, characters)}; };
  const Line upper = measured(GetFirstLineCharRange(eng, ilab));
  const Line lower = measured(GetSecondLineCharRange(eng, ilab));
  LabelDim(eng, ilab, DimX::FirstLineWidth) = upper.width;
  LabelDim(eng, ilab, DimX::SecondLineWidth) = lower.width;
  LabelDim(eng, ilab, DimX::SplitWidth) = std::max(lower.width, upper.width);

  const CurrentLabelBlock& block = eng.currentLabel().block;
  LabelDim(eng, ilab, DimY::SplitHeight) = (block.LineSpacingFraction() + 2.0) * block.textHeight;
  LabelDim(eng, ilab, DimY::SecondLineBottom) = LabelCharsMinY(eng, ilab, lower.characters);
  LabelDim(eng, ilab, DimY::FirstLineTop) = LabelCharsMaxY(eng, ilab, upper.characters);
  MeasureOverhangs(eng, ilab, upper, lower);
}

template <typename Column>
void ClearColumnsUpTo(Eng& eng, int ilab, Column last) {
  for (int column = 1; column <= static_cast<int>(last); ++column)
    LabelDim(eng, ilab, static_cast<Column>(column)) = 0.0;
}

/// Loads the label afresh and measures it as if `line` were all its text.
double MeasureLineAlone(Eng& eng, int ilab, TextSpan line) {
  TextSpan& text = eng.labelStore().LabelTextSpans[ilab];
  int32_t& skipped = LabelObject(eng, ilab).skippedCharacters;
  const ScopedRestore wholeText(text);
  const ScopedRestore noneSkipped(skipped);
  skipped = line.first - text.first;
  text = line;

  eng.currentLabel().m_currentLabel = 0;
  MeasureLabel(eng, ilab);
  return LabelDim(eng, ilab, DimX::GlyphWidth);
}

double MeasureLinePart(Eng& eng, int ilab, TextSpan line) {
  ApplyLabelScaleFactors(eng, ilab, ScaleMode::Restore);
  const double width = MeasureLineAlone(eng, ilab, line);
  eng.currentLabel().m_currentLabel = 0;
  MeasureLabel(eng, ilab);
  ApplyLabelScaleFactors(eng, ilab, ScaleMode::Apply);
  return width;
}

}  // namespace

void LABEL_DIMENSIONS(Eng& eng) {
  const ProcessTimer timer(eng, ProcessNumber::LabelDimensions, "LABEL_DIMENSIONS");
  if (IsEngineErrorSet(eng) || LabelCount(eng) == 0) return;

  ResetRunStatistics(eng, c_firstStepStatistic, c_lastStepStatistic, 0);
  eng.labelStore().m_chosenPsnChanges = 0;
  BeginPassChangeTracking(eng, c_passSlot, PassTracking::Off);
  PackAllFeatureParameters(eng);
  PrepareAllLabelParameters(eng);

  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (!IsLabelProcessed(eng, ilab)) continue;
    MeasureLabel(eng, ilab);
    ResetLabelPlacementState(eng, ilab);
    if (IsLaidAlongStreet(eng, ilab)) {
      LabelDim(eng, ilab, DimX::StartJunction) = LabelDim(eng, ilab, DimX::EndJunction) = 0.0;
    }
  }
  EndPassChangeTracking(eng, c_passSlot, PassTracking::Off);
}

void MeasureLabel(Eng& eng, int ilab) {
  CheckHalt(eng);
  ChooseLabelSplit(eng, ilab);
  SelectCurrentLabel(eng, ilab);
  const ScopedLabelScale scaled(eng, ilab);

  // Along a street the other columns hold what is known of the street.
  const bool alongStreet = IsLaidAlongStreet(eng, ilab);
  if (!alongStreet) {
    ClearColumnsUpTo(eng, ilab, DimX::GlyphWidth);
    ClearColumnsUpTo(eng, ilab, DimY::SharedBottomCentre);
  }
  const TextSpan text = GetLabelCharRange(eng, ilab);
  LabelDim(eng, ilab, DimX::TextWidth) = MeasureLineWidth(eng, ilab, text);
  LabelDim(eng, ilab, DimY::TextHeight) = eng.currentLabel().block.textHeight;
  if (alongStreet) return;

  LabelDim(eng, ilab, DimX::GlyphWidth) = MeasureGlyphWidths(eng, ilab, text);
  LabelDim(eng, ilab, DimY::Bottom) = LabelCharsMinY(eng, ilab, text);
  LabelDim(eng, ilab, DimY::Top) = LabelCharsMaxY(eng, ilab, text);
  if (LabelObject(eng, ilab).splitIndex != 0) MeasureTwoLines(eng, ilab);
}

double MeasureFirstLinePart(Eng& eng, int ilab) { return MeasureLinePart(eng, ilab, GetFirstLineCharRange(eng, ilab)); }

double MeasureSecondLinePart(Eng& eng, int ilab) {
  return MeasureLinePart(eng, ilab, GetSecondLineCharRange(eng, ilab));
}

}  // namespace pondra

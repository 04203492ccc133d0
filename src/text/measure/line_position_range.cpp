// The stretch of its line in which an anchored or a repeated label may stand.

#include <algorithm>

#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "model/style/line_placement_properties.h"
#include "support/numeric.h"
#include "text/measure/derived_parameters.h"
#include "text/upright_text.h"

namespace pondra {
namespace {

constexpr int32_t c_wholeLine = 100;

/// The share of the label's length that lies before its anchor.
double AnchorFraction(LabelAnchorPart part) {
  if (part == LabelAnchorPart::Centre) return 0.5;
  return part == LabelAnchorPart::FarEnd ? 1.0 : 0.0;
}

/// The range from the end of the line that the class names. The label stays on the line but for its overrun, unless the
/// anchor itself asks for more.
LinePositionRange RangeFromNamedEnd(const Eng& eng, int ilab, double percentPerLength) {
  const double percentPerUnit = Lab_LineProperties(eng, ilab)->percentUnits ? 1.0 : percentPerLength;
  const double centre = Lab_RepeatPosition(eng, ilab) * percentPerUnit;
  const ShiftRange shift = Lab_RepeatShiftRange(eng, ilab);

  const double splitWidth = LabelDim(eng, ilab, DimX::SplitWidth);
  const double length = percentPerLength * (splitWidth != 0.0 ? splitWidth : LabelDim(eng, ilab, DimX::TextWidth));
  const double overrun = percentPerLength * rprm_rb_lab_ovr_max(eng, ilab);
  const double before = AnchorFraction(Lab_LineSideMode(eng, ilab));

  const double from = std::max(centre + shift.low * percentPerUnit, before * length - overrun);
  const double to = std::min(centre + shift.high * percentPerUnit, (before - 1.0) * length + c_wholeLine + overrun);
  return {TruncateToInt(std::min(from, centre)), TruncateToInt(centre), TruncateToInt(std::max(to, centre))};
}

/// The range laid off from `origin`, forwards or backwards.
LinePositionRange Forwards(double origin, LinePositionRange range) {
  return {TruncateToInt(origin + range.from), TruncateToInt(origin + range.centre), TruncateToInt(origin + range.to)};
}

LinePositionRange Backwards(double origin, LinePositionRange range) {
  return {TruncateToInt(origin - range.to), TruncateToInt(origin - range.centre), TruncateToInt(origin - range.from)};
}

LinePositionRange FromStartOfLine(LinePositionMode mode, LinePositionRange range) {
  switch (mode) {
    case LinePositionMode::BeforeStart:
      return Backwards(0, range);
    case LinePositionMode::BeforeEnd:
      return Backwards(c_wholeLine, range);
    case LinePositionMode::AfterEnd:
      return Forwards(c_wholeLine, range);
    default:
      return range;
  }
}

}  // namespace

std::optional<LinePositionRange> iprm_rb_lab_psnx_rng(const Eng& eng, int ilab) {
  if (LabelFeatureKind(eng, ilab) != PlacementKind::Line) return std::nullopt;
  const int iftr = LabelFeatureIndex(eng, ilab);
  const LinePositionMode mode = Lab_LinePositionMode(eng, ilab);
  const bool repeats = Lab_RepeatInterval(eng, ilab) > 0.0 && FeatureLabelCount(eng, iftr) > 1;
  if (mode == LinePositionMode::Anywhere && !repeats) return std::nullopt;

  const double lineLength = FeatureLength(eng, iftr);
  if (lineLength <= 0.0) return std::nullopt;

  const LinePositionRange range = FromStartOfLine(mode, RangeFromNamedEnd(eng, ilab, c_wholeLine / lineLength));
  return ShouldFlipLineLabel(eng, ilab) ? Backwards(c_wholeLine, range) : range;
}

}  // namespace pondra

/*
 * Runs a line generator through the fitting strategies and judges whether text stays within its
 * line. The end tests measure along the base path in the working paths, so that slot must hold the
 * label's line when they are called.
 */
#include "positions/line/line_frame.h"

#include <cmath>

#include "engine/paths/working_paths.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "layout/label_geometry.h"
#include "layout/measures/label_size.h"
#include "layout/measures/line_anchor.h"
#include "layout/path/base_path.h"
#include "model/style/line_placement_properties.h"
#include "positions/common/label_generation.h"
#include "positions/common/strategy_fallback.h"
#include "support/percent.h"
#include "text/fitting/fit_scale.h"

namespace pondra {
namespace {

constexpr double c_freeShareOfLength = 0.001;

// Only regular, non-perpendicular labels that may stand anywhere are held to the line. Without
// properties the position mode alone decides.
bool MustStayWithinLine(const Eng& eng, int ilab) {
  if (Lab_LinePositionMode(eng, ilab) != LinePositionMode::Anywhere) return false;
  const LineLabelPlacementProperties* const properties = Lab_LineProperties(eng, ilab);
  if (!properties) return true;
  return properties->lineLabelType == LineLabelType::Regular &&
         properties->code() != LinePlacementCode::Perpendicular &&
         properties->code() != LinePlacementCode::PerpendicularBeside;
}

}  // namespace

double OverrunAllowance(const Eng& eng, int ilab, LineOverrun overrun) {
  return overrun == LineOverrun::Allowed ? rprm_rb_lab_ovr_max(eng, ilab) : 0.0;
}

bool GenerateLinePositions(Eng& eng, int ilab, WantedPositions wanted, bool& recorded, const LinePass& pass) {
  StartCompressionAndReduction(eng);
  const bool enough = GenerateWithStrategies(eng, ilab, [&](const FittingState& state) {
    pass(state.overrunStage == OverrunStage::None ? LineOverrun::Forbidden : LineOverrun::Allowed);
    // Counts all positions the label holds, not just those this pass appended.
    return LabelPositionCount(eng, ilab) >= static_cast<int>(wanted);
  });
  if (enough) RecordLabelHasPositions(eng, ilab, recorded);
  return enough;
}

void RestoreLineAfterGraticule(Eng& eng, int ilab) {
  if (FollowsCurvedGraticule(eng, ilab)) ExtractFeatureSubPath(eng, ilab, SubPathForm::ForReading);
}

// The result is signed: negative before the start, positive beyond the end, and 0 within the line
// or its slack. On a line of length 200 the slack is 0.2, so 105 percent without offset lies at
// 210 and gives 9.8, while -5 percent gives -9.8.
double PastLineEndAmount(const Eng& eng, double percent, double offset) {
  const double length = PolylineLength(WorkingPath(eng, c_basePathSlot));
  const double distance = FromPercent(length * percent) + offset;
  const double free = c_freeShareOfLength * length;
  if (distance < -free) return distance + free;
  return distance > length + free ? distance - (length + free) : 0.0;
}

bool LabelRunsPastLineEnd(Eng& eng, int ilab, int ipos, OutlineCase mode, int percent, LineOverrun overrun) {
  if (!MustStayWithinLine(eng, ilab)) return false;

  const double width = GetLabelSizeAtPosition(eng, ilab, ipos, mode).fullWidth;
  // Half the width becomes a share of the line: text 50 wide on a line of 200 takes 12.5 percent
  // to each side, so centred at 90 it ends at 102.5.
  const double halfWidthPercent = 0.5 * width * PolylinePercentPerUnit(WorkingPath(eng, c_basePathSlot));
  const double offset = GetLineLabelSideOffset(eng, ilab, mode, ipos);
  const auto isTooFar = [&](double endPercent) {
    const double past = PastLineEndAmount(eng, endPercent, offset);
    // The test against zero is needed because the allowance is 0 when overrunning is forbidden;
    // `>=` alone would then turn down text that lies wholly within the line.
    return past != 0.0 && std::abs(past) >= OverrunAllowance(eng, ilab, overrun);
  };
  return isTooFar(percent - halfWidthPercent) || isTooFar(percent + halfWidthPercent);
}

}  // namespace pondra

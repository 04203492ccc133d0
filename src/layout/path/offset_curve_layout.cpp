// The layout of a text on the curves that are fitted beside a line or the edge of an area.

#include <algorithm>

#include "engine/paths/working_paths.h"
#include "engine/records/current_label_state.h"
#include "engine/records/layout_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "layout/label_work_record.h"
#include "layout/path/curve_fit.h"
#include "layout/path/path_layout.h"
#include "layout/path/path_text.h"
#include "model/features/feature.h"
#include "model/style/area_placement_properties.h"
#include "support/percent.h"
#include "text/measure/derived_parameters.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

/// A fitted curve is as long as its text. On a parallel of the whole feature the position says where the text stands.
double CentreOnCurve(const Eng& eng, int ilab, int ipos) {
  const AreaLabelPlacementProperties* const area = Lab_AreaProperties(eng, ilab);
  const bool followsOutline =
      area && area->code() == AreaPlacementCode::CurvedOutside && IsLabelOfType(eng, ilab, FeatureType::Area);
  return IsRiverLineLabel(eng, ilab) || followsOutline ? PositionAt(eng, ilab, ipos).psnId : c_middlePercent;
}

class OffsetCurveLayout {
 public:
  OffsetCurveLayout(Eng& eng, int ilab, int ipos)
      : m_eng(eng),
        m_ilab(ilab),
        m_position(PositionAt(eng, ilab, ipos)),
        m_line(LabelObject(eng, ilab).GetFeature()->geometry()),
        m_centrePercent(CentreOnCurve(eng, ilab, ipos)),
        m_text(eng, ilab, ipos,
               {.overrun = rprm_rb_lab_ovr_max(eng, ilab),
                .mayShift = m_line.count() >= c_leastPointsOfBend,
                .measuresTurns = true}) {}

  /// Lays the text on curves that have just been built, and reverses them if it comes out upside down.
  [[nodiscard]] bool LayUpright() {
    m_reversed = false;
    if (!LayPass()) return false;
    if (m_text.NeedsReversing()) {
      ReverseWorkingPath(m_eng, c_firstCurveSlot, c_firstCurveSlot);
      if (m_text.LineCount() > 1) ReverseWorkingPath(m_eng, c_secondCurveSlot, c_secondCurveSlot);
      m_reversed = true;
      if (!LayPass()) return false;
    }
    return true;
  }

  /// Whether the first line has come to stand under the second.
  bool AreLinesExchanged(CurvePart firstPart) const {
    if (m_text.LineCount() == 1 || (m_position.offId != c_leftOfLine && m_position.offId != c_rightOfLine))
      return false;
    const bool aboveLine = (m_position.offId == c_leftOfLine) != m_reversed;
    return aboveLine != (firstPart == CurvePart::Outer);
  }

  void ForgetNeedlessShifting() { m_text.ForgetNeedlessShifting(); }

 private:
  bool LayPass() {
    return m_text.LayPass([&](int line) { return PlaceLine(line); }) == LayResult::Laid;
  }

  PathLine PlaceLine(int line) const {
    const int slot = line == 0 ? c_firstCurveSlot : c_secondCurveSlot;
    const Polyline& curve = WorkingPath(m_eng, slot);
    const double widest = m_text.Largest([&](int each) { return m_text.Width(each); });
    const double numGaps = m_text.Largest([&](int each) { return m_text.Characters(each).length() - 1; });
    const double extraGap = ExtraGap(std::min(m_line.Length(), PolylineLength(curve)) - widest, numGaps);

    const double centre = m_reversed ? 100.0 - m_centrePercent : m_centrePercent;
    const double fromCentre =
        JustifiedIndent(widest - m_text.Width(line), m_position.justId) - (widest + numGaps * extraGap) * 0.5;
    return {slot, centre + fromCentre * PolylinePercentPerUnit(curve), extraGap};
  }

  /// The spare room, which may be negative, is shared among the gaps and the two ends.
  double ExtraGap(double spareRoom, double numGaps) const {
    if (!iprm_rb_lab_stretch_chr_spc(m_eng, m_ilab)) return 0.0;
    const double gap = spareRoom / (numGaps + 2.0);
    const double maxSpacing = rprmp_rb_lab_chr_spc_max(m_eng, m_ilab);
    return maxSpacing == 0.0 ? gap : std::min(gap, FromPercent(m_eng.currentLabel().block.widthUnit * maxSpacing));
  }

  Eng& m_eng;
  int m_ilab;
  const TrialPosition& m_position;
  const Path& m_line;
  double m_centrePercent;
  PathText m_text;
  bool m_reversed = false;
};

void LayCharsAlongOffsetCurve(Eng& eng, OutlineCase mode, int ilab, int ipos) {
  const CurvePart firstPart = FitCurveToLabelPath(eng, ilab, mode, ipos);
  if (eng.curveFit().failed) eng.layout().g_geometryFailed = true;
  if (eng.layout().g_geometryFailed) return;

  OffsetCurveLayout layout(eng, ilab, ipos);
  if (!layout.LayUpright()) return;

  // The order of the lines was judged by the chord, but the text as a whole may read the other way.
  if (layout.AreLinesExchanged(firstPart)) {
    FitCurveToLabelPathParts(eng, ilab, mode, ipos, OtherPart(firstPart));
    if (!layout.LayUpright()) return;
  }
  layout.ForgetNeedlessShifting();
}

}  // namespace

void LayOffsetCurveLabelChars(Eng& eng, OutlineCase mode, int ilab, int iftr, int ipos) {
  const PlacementKind kind = FeatureKind(eng, iftr);
  if (kind == PlacementKind::Line || kind == PlacementKind::Area) LayCharsAlongOffsetCurve(eng, mode, ilab, ipos);
}

}  // namespace pondra

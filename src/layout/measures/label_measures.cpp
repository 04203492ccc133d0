/*
 * Takes single measures of a label: its baseline direction, whether its spacing is wide, how far
 * its text stands from a line, and its mean character width. The routines that read
 * `currentLabel()` call `SelectCurrentLabel` first, because that record lives in the engine and
 * has to be this label's when they read it. Results are returned, except for the mean width, which
 * is left in the work record.
 */
#include "layout/measures/label_measures.h"

#include <algorithm>
#include <cmath>

#include "engine/records/current_label_state.h"
#include "engine/records/obstacle_state.h"
#include "engine/records/work_record_state.h"
#include "engine/run/quality_settings.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "geometry/angle.h"
#include "model/style/feature_symbols.h"
#include "model/style/font.h"
#include "model/style/placement_properties.h"
#include "text/line_label_predicates.h"
#include "text/measure/alignment.h"
#include "text/measure/characters/character_slots.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

constexpr double c_wideSpacingPercent = 50.0;
/// In width units, for a text of nothing but spaces.
constexpr double c_defaultMeanWidth = 0.5;

}  // namespace

BaselineDirection GetLabelBaselineDirection(const Eng& eng, int ilab, Point2D point) {
  const double angle = iprm_rb_lab_gtl(eng, ilab) ? LabelGraticuleAngle(eng, ilab, point) : 0.0;
  // An aligned label whose graticule runs level ends here too, so `Turned` comes only with an
  // angle other than 0.
  if (angle == 0.0) return {};
  return {BaselineMode::Turned, angle, std::sin(ToRadians(angle)), std::cos(ToRadians(angle))};
}

BaselineDirection GetLabelBaselineDirection(const Eng& eng, int ilab, int ipos) {
  return GetLabelBaselineDirection(eng, ilab, PositionAt(eng, ilab, ipos).cnt);
}

bool HasWideLabelSpacing(Eng& eng, int ilab) {
  SelectCurrentLabel(eng, ilab);
  const CurrentLabelBlock& block = eng.currentLabel().block;
  return block.charSpacing > c_wideSpacingPercent || block.lineSpacing > c_wideSpacingPercent;
}

double LabelLineOffsetDistance(Eng& eng, int ipos, int ilab, int iftr) {
  SelectCurrentLabel(eng, ilab);
  const RawLabel& label = LabelObject(eng, ilab);
  const Font& font = *label.font();
  const LabelOffset& offset = label.properties()->offset;
  const double scale = GetPositionReductionFactors(eng, ilab, ipos).height;
  const double textHeight = font.TextHeight() * scale;
  const double lineWidth = offset.mode == OffsetMode::FromSymbolEdge ? rprm_rb_ftr_sym_wid(eng, iftr) : 0.0;
  const double touching = (textHeight + lineWidth) * 0.5;
  if (IsLabelAlg2Or4(eng, ilab)) return touching + offset.offset;

  // A text that covers the line keeps the pitch of its font; one that fits between the casings clears them.
  const double pitch = font.GetLineHeight() * scale;
  // Unless the offset is taken from the symbol's edge, `lineWidth` is 0, so the pitch is returned
  // and no casing is looked up.
  if (textHeight >= lineWidth) return pitch;
  const double casing = FeatureSymbolEdgeThickness(eng, iftr);
  const double innerWidth = lineWidth - 2.0 * casing;
  const double clearOfCasing = lineWidth - casing;
  if (innerWidth >= textHeight) return font.extraLeading() * scale + clearOfCasing;

  const double between =
      ((textHeight - innerWidth) * pitch + (lineWidth - textHeight) * clearOfCasing) / (lineWidth - innerWidth);
  return std::max(between, touching);
}

void MeanCharacterWidth(Eng& eng, int ilab) {
  SelectCurrentLabel(eng, ilab);
  const CurrentLabel& current = eng.currentLabel();
  const TextSpan text = GetLabelCharRange(eng, ilab);
  double sum = 0.0;
  int count = 0;
  for (int cell = text.first; cell <= text.last; ++cell) {
    if (LabelChar(eng, cell) == u' ') continue;
    sum += current.chars[cell - text.first].relativeWidth;
    ++count;
  }
  const double mean = count > 0 ? sum / count : c_defaultMeanWidth;
  eng.workRecord().m_meanCharWidth = current.block.widthUnit * eng.quality().rqlt_chw * mean;
}

bool IsLastPositionRadialOffset(const Eng& eng, int ilab) {
  const int last = LabelPositionCount(eng, ilab);
  // Positions count from 1, so the last one's number is the count; a count of 0 must be turned
  // away before `PositionAt`.
  if (!eng.obstacleGroups().m_featuresCoincide || last == 0) return false;
  const TrialPosition& position = PositionAt(eng, ilab, last);
  return position.radId != 0 && position.offId != 1;
}

}  // namespace pondra

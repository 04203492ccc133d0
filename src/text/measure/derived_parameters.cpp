/*
 * Derives a label's distances, buffer and zone order from its class, its font and the kind of its
 * feature. Most functions first check that the label is of the kind they serve and otherwise give
 * 0. Values stored as percentages become lengths by way of the font's size or width unit. The two
 * clearances belong together: the one that should be kept is reduced by the one that must be kept,
 * so that their sum does not count the same room twice.
 */
#include "text/measure/derived_parameters.h"

#include <algorithm>

#include "engine/run/map_extent.h"
#include "engine/run/quality_settings.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "model/features/feature.h"
#include "model/labels/raw_label.h"
#include "model/style/box_properties.h"
#include "model/style/font.h"
#include "model/style/label_class.h"
#include "model/style/line_placement_properties.h"
#include "model/style/point_placement_properties.h"
#include "support/numeric.h"
#include "support/percent.h"
#include "text/fitting/label_predicates.h"
#include "text/measure/alignment.h"

namespace pondra {
namespace {

constexpr double c_bufferLevelsPerFontSize = 4.0;
constexpr double c_maxShiftInCharacters = 0.5;
constexpr double c_curvedAreaFactor = 0.1;

// The clearance of a street label, in width units.
constexpr double c_leastClearance = 0.01;
constexpr double c_clearanceBesideStreet = 1.0;
constexpr double c_clearanceOfRepeatedLabel = 2.0;

// Null for an empty slot and for a street label, which the two callers turn into a width of 0.
const BoxProperties* BoxOf(const Eng& eng, int ilab) {
  const RawLabel* label = FindLabelObject(eng, ilab);
  if (!label || StoredFeatureKind(eng, LabelFeatureIndex(eng, ilab)) == PlacementKind::Street) return nullptr;
  return label->labelClass()->boxProperties();
}

// Both must hold: point properties that allow a shift, and a label of the point type.
bool MayShiftAtPoint(const Eng& eng, int ilab) {
  const PointLabelPlacementProperties* point = Lab_PointProperties(eng, ilab);
  return point && point->shiftAllowed && IsLabelOfType(eng, ilab, FeatureType::Point);
}

/// Whether the class's own line placement code puts the text beside the line. Unlike the street class of a label, this
/// holds also for a further label of a street whose labels do not repeat.
bool HasBesideLinePlacementCode(const Eng& eng, int ilab) {
  const LinePlacementCode code{Lab_PlacementCode(eng, ilab)};
  return code == LinePlacementCode::StraightBeside || code == LinePlacementCode::CurvedBeside;
}

}  // namespace

double rprm_rb_lab_box_brd_wid(const Eng& eng, int ilab) {
  const BoxProperties* box = BoxOf(eng, ilab);
  return box ? box->borderWidth() : 0.0;
}

double rprm_rb_lab_box_buf_wid(const Eng& eng, int ilab) {
  const BoxProperties* box = BoxOf(eng, ilab);
  return box ? box->GetBufferWidth() : 0.0;
}

LabelBuffer rprm_rb_lab_buf(const Eng& eng, int ilab) {
  const Font* font = Lab_Font(eng, ilab);
  if (!font || font->GetSize() == 0.0) return {};
  // A buffer of 60 percent on a font of size 12 asks for 7.2; with rqlt_buf at 0.5 the width is 6.
  // The level comes from the uncapped 0.6, which gives 2 unless iqlt_buf is lower. A negative
  // percentage gives a width of 0.
  const double ratio = FromPercent(Lab_Properties(eng, ilab)->buffer);
  const QualitySettings& quality = eng.quality();
  return {.width = std::max(0.0, std::min(ratio, quality.rqlt_buf) * font->GetSize()),
          .level = std::min(std::max(0, TruncateToInt(ratio * c_bufferLevelsPerFontSize)), quality.iqlt_buf)};
}

double rprm_rb_lab_shf_hor_max(const Eng& eng, int ilab) {
  return MayShiftAtPoint(eng, ilab) ? c_maxShiftInCharacters * Lab_FontWordSpacing(eng, ilab) : 0.0;
}

double rprm_rb_lab_shf_vrt_max(const Eng& eng, int ilab) {
  return MayShiftAtPoint(eng, ilab) ? c_maxShiftInCharacters * Lab_Font(eng, ilab)->TextHeight() : 0.0;
}

int32_t iprm_rb_lab_zon_pref(const Eng& eng, int ilab, int place) {
  // The range is checked first, so a place outside it never reaches the preference lookup.
  if (place < 1 || place > c_numZones) return c_noZone;
  // With fixed zones, place 3 is simply zone 3.
  const bool inOrder = LabelFeatureKind(eng, ilab) == PlacementKind::Point && Lab_PointFixedZones(eng, ilab);
  return inOrder ? place : Lab_ZonePreference(eng, ilab, place);
}

double GetLabelMaxOffset(const Eng& eng, int ilab) {
  const LabelPlacementProperties* properties = Lab_Properties(eng, ilab);
  // The range is added to the offset, so 10 with a range of 5 gives 15.
  return properties ? properties->offset.offset + properties->offset.offsetRange : 0.0;
}

double rprm_rb_lab_clr(const Eng& eng, int ilab) {
  if (LabelFeatureKind(eng, ilab) != PlacementKind::Street) return 0.0;
  const double unit = Lab_FontWordSpacing(eng, ilab);
  const double floor = HasBesideLinePlacementCode(eng, ilab) ? c_clearanceBesideStreet : c_leastClearance;

  // With a width unit of 10, a label beside its street gets at least 10, and any other at least
  // 0.1.
  double clearance = std::max(Lab_LineClearance(eng, ilab), floor * unit);
  const double required = rprm_rb_lab_clr_min(eng, ilab);
  // A clearance of 25 of which 8 are required leaves 17. Were 30 required, the remainder would be
  // held at 0.1 for a unit of 10.
  if (required > 0.0) clearance = std::max(clearance - required, c_leastClearance * unit);
  // For a repeated label the required part is 0, so nothing has been subtracted before this floor
  // of two width units applies.
  if (HasRepeatedFeatureLabels(eng, ilab)) clearance = std::max(clearance, c_clearanceOfRepeatedLabel * unit);
  return std::max(clearance, 0.0);
}

double rprm_rb_lab_clr_min(const Eng& eng, int ilab) {
  const LineLabelPlacementProperties* line = Lab_LineProperties(eng, ilab);
  if (!line || LabelFeatureKind(eng, ilab) != PlacementKind::Street) return 0.0;
  if (HasRepeatedFeatureLabels(eng, ilab) || Lab_HasOverrun(eng, ilab)) return 0.0;
  // The second clearance is a percentage of the width unit: 150 with a unit of 10 gives 15.
  return FromPercent(line->secondClearance * Lab_FontWordSpacing(eng, ilab));
}

double rprm_rb_lab_rpt_int_min(const Eng& eng, int ilab) {
  return IsLineKind(LabelFeatureKind(eng, ilab)) ? Lab_RepeatInterval(eng, ilab) : 0.0;
}

double GetLabelOverrunAllowance(const Eng& eng, int ilab) {
  // All three conditions are needed: the feature's kind, an overrun on the label and the
  // permission in its area properties.
  const bool allowed =
      RunsAlongFeature(LabelFeatureKind(eng, ilab)) && Lab_HasOverrun(eng, ilab) && Lab_AreaAllowOverrun(eng, ilab);
  return allowed ? eng.mapExtent().diagonal : 0.0;
}

double GetCurvedAreaFactor(const Eng& eng, int ilab) {
  return LabelFeatureKind(eng, ilab) == PlacementKind::Area ? c_curvedAreaFactor : 0.0;
}

}  // namespace pondra

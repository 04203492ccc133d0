/*
 * Translates a label's placement code into the alignment codes and yes-or-no answers that placing
 * works with. The same number means different things for points, lines, areas and streets, and the
 * `Get...Alg` routines do not check the kind, so the caller must choose the one that fits the
 * label. Where `CachedLabelFlags` gives a record, its value is returned as it stands; otherwise
 * the answer is worked out from the properties. The cache has a single alignment field, which
 * serves all kinds.
 */
#include "text/measure/alignment.h"

#include <algorithm>
#include <array>

#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "model/features/feature.h"
#include "model/labels/raw_label.h"
#include "model/style/area_placement_properties.h"
#include "model/style/line_placement_properties.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

constexpr int c_lastPointAlignment = 18;
constexpr int c_lastAreaAsPointAlignment = 5;
constexpr int c_alignStraightOnLine = 2;
constexpr int c_lastLineAlignment = 9;

/// By `AreaPlacementCode`. A label at a fixed position is aligned as a free one of the same form.
constexpr std::array<int, 15> c_areaAlignments = {0,
                                                  c_alignHorizontalInside,
                                                  c_alignStraightInside,
                                                  c_alignCurvedInside,
                                                  c_alignHorizontalInOrOutside,
                                                  c_alignStraightInOrOutside,
                                                  c_alignCurvedInOrOutside,
                                                  c_alignCurvedInside,
                                                  c_alignAlongBoundary,
                                                  c_alignOutsideArea,
                                                  c_alignHorizontalInside,
                                                  c_alignHorizontalInside,
                                                  c_alignStraightInside,
                                                  c_alignStraightInside,
                                                  c_alignCurvedOutsideArea};

LinePlacementCode LineCode(const Eng& eng, int ilab) { return LinePlacementCode{Lab_PlacementCode(eng, ilab)}; }
AreaPlacementCode AreaCode(const Eng& eng, int ilab) { return AreaPlacementCode{Lab_PlacementCode(eng, ilab)}; }

bool IsPerpendicular(LinePlacementCode code) {
  return code == LinePlacementCode::PerpendicularBeside || code == LinePlacementCode::Perpendicular;
}

// Perpendicular codes are caught before the clamp, which would otherwise treat them as ordinary
// line codes. Any other code is forced into 1 to 9, so 0 becomes 1.
int LineAlignment(const Eng& eng, int ilab) {
  if (const PackedLabelFlags* cached = CachedLabelFlags(eng, ilab)) return cached->alignment;
  if (IsPerpendicular(LineCode(eng, ilab))) return c_alignStraightOnLine;
  return std::clamp(Lab_PlacementCode(eng, ilab), 1, c_lastLineAlignment);
}

// The side comes from the class's line properties, and a label without them gets `Either`. Left is
// treated as above and right as below, so callers need not tell these pairs apart.
LabelSide LineMethod(const Eng& eng, int ilab) {
  const LineLabelPlacementProperties* line = Lab_LineProperties(eng, ilab);
  const LabelSide side = line ? line->lineCode : LabelSide::Either;
  if (side == LabelSide::Left) return LabelSide::Above;
  if (side == LabelSide::Right) return LabelSide::Below;
  return std::clamp(side, LabelSide::Either, LabelSide::Right);
}

}  // namespace

// The clamp comes first, so a code of 25 counts as 18. With fixed zones, every code above 2 then
// becomes 2, while 1 stays centred on the point.
int GetPointLabelAlg(const Eng& eng, int ilab) {
  if (const PackedLabelFlags* cached = CachedLabelFlags(eng, ilab)) return cached->alignment;
  const int code = std::clamp(Lab_PlacementCode(eng, ilab), 1, c_lastPointAlignment);
  return code > c_alignAroundPoint && Lab_PointFixedZones(eng, ilab) ? c_alignAroundPoint : code;
}

// Only the alignment can come from the cache; the method is read from the properties on each call.
LineLabelAlg GetLineLabelAlg(const Eng& eng, int ilab) {
  return {LineAlignment(eng, ilab), static_cast<int>(LineMethod(eng, ilab))};
}

// The code is used as an index only after the range check, so a negative one or one of 15 and more
// gives 0. The table folds several placements together: 7 gives 3 like the free curved form, 10
// and 11 give 1, 12 and 13 give 2. A new placement code needs its entry at the matching index.
int GetAreaLabelAlg(const Eng& eng, int ilab) {
  if (const PackedLabelFlags* cached = CachedLabelFlags(eng, ilab)) return cached->alignment;
  const int code = Lab_PlacementCode(eng, ilab);
  return code >= 0 && code < std::ssize(c_areaAlignments) ? c_areaAlignments[code] : 0;
}

// Out-of-range codes are pulled to the nearest end: 0 gives 1, and 9 gives 5.
int GetKind4LabelAlg(const Eng& eng, int ilab) {
  if (const PackedLabelFlags* cached = CachedLabelFlags(eng, ilab)) return cached->alignment;
  return std::clamp(Lab_PlacementCode(eng, ilab), 1, c_lastAreaAsPointAlignment);
}

// Only three line placements have a street form of their own. Every other code, horizontal and
// perpendicular ones included, is laid curved on the street.
int GetStreetLabelAlg(const Eng& eng, int ilab) {
  if (const PackedLabelFlags* cached = CachedLabelFlags(eng, ilab)) return cached->alignment;
  switch (LineCode(eng, ilab)) {
    case LinePlacementCode::CurvedBeside:
      return c_streetCurvedBeside;
    case LinePlacementCode::Straight:
      return c_streetStraight;
    case LinePlacementCode::StraightBeside:
      return c_streetStraightBeside;
    default:
      return c_streetCurved;
  }
}

// The kind is tested first, because the code can be read as an area code only for an area.
// `CurvedOnly` wins even over a forced horizontal. Codes behind it in the enumeration prefer
// horizontal, and those before it prefer curved unless horizontal is forced, so the numeric order
// of `AreaPlacementCode` matters here.
CentredCurveMode iprm_rb_lab_alg_cnt_crv(const Eng& eng, int ilab) {
  if (LabelFeatureKind(eng, ilab) != PlacementKind::Area) return CentredCurveMode::PreferHorizontal;
  const AreaPlacementCode code = AreaCode(eng, ilab);
  if (code == AreaPlacementCode::CurvedOnly) return CentredCurveMode::CurvedOnly;
  const bool horizontalFirst = code > AreaPlacementCode::CurvedOnly || Lab_AreaForceHorizontal(eng, ilab);
  return horizontalFirst ? CentredCurveMode::PreferHorizontal : CentredCurveMode::PreferCurved;
}

bool iprm_rb_lab_alg_prp(const Eng& eng, int ilab) {
  if (const PackedLabelFlags* cached = CachedLabelFlags(eng, ilab)) return cached->perpendicular;
  return LabelFeatureKind(eng, ilab) == PlacementKind::Line && IsPerpendicular(LineCode(eng, ilab));
}

// Both tests are ranges over the enumerations, so a code inserted between their ends would count
// as offset too. Kinds other than line and area give false.
bool iprm_rb_lab_alg_off(const Eng& eng, int ilab) {
  if (const PackedLabelFlags* cached = CachedLabelFlags(eng, ilab)) return cached->offset;
  const PlacementKind kind = LabelFeatureKind(eng, ilab);
  if (kind == PlacementKind::Line) {
    const LinePlacementCode code = LineCode(eng, ilab);
    return code >= LinePlacementCode::HorizontalBeside && code <= LinePlacementCode::PerpendicularBeside;
  }
  const AreaPlacementCode code = AreaCode(eng, ilab);
  return kind == PlacementKind::Area && code >= AreaPlacementCode::Outside && code <= AreaPlacementCode::CurvedOutside;
}

// The conditions are independent, and the first that holds decides. A CJK label needs neither a
// graticule nor a point. Graticule alignment counts only with horizontal placement, and an
// orientation mode of its own only at point features. A label without properties is not turned.
bool iprm_rb_lab_gtl(const Eng& eng, int ilab) {
  const LabelPlacementProperties* properties = Lab_Properties(eng, ilab);
  if (!properties) return false;
  if (properties->isCJK) return true;
  if (properties->IsHorizontalPlacement() && properties->graticuleAlignment != GraticuleAlignment::None) return true;
  return properties->orientationMode != OrientationMode::Horizontal && IsLabelOfType(eng, ilab, FeatureType::Point);
}

}  // namespace pondra

/*
 * Answers questions about a label from its feature's kind, its alignment code and the properties
 * of its class. Most answers branch on the kind first, because the same label setting counts
 * differently for points, lines, areas and streets. Nothing is changed here, and the results
 * follow the present state of the stores, apart from the curved-text flag, which may come from a
 * cache.
 */
#include "text/fitting/label_predicates.h"

#include <algorithm>
#include <span>

#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "model/style/box_properties.h"
#include "model/style/label_class.h"
#include "model/style/placement_properties.h"
#include "text/measure/alignment.h"
#include "text/measure/derived_parameters.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

constexpr int c_rotatedPointAlignments[] = {2, 5, 8, 12, 13};
constexpr int c_rotatedAreaAlignments[] = {c_alignStraightInside, c_alignStraightInOrOutside};
constexpr int c_rotatedStreetAlignments[] = {c_streetStraight, c_streetStraightBeside};

// A plain search, so the order of the codes in a table does not matter.
bool IsAmong(std::span<const int> alignments, int alignment) {
  return std::ranges::find(alignments, alignment) != alignments.end();
}

bool HasRigidPositions(const Eng& eng, int ilab) {
  const int alignment = LabelAlgOrDefault(eng, ilab);
  switch (LabelFeatureKind(eng, ilab)) {
    case PlacementKind::Point:
      // Both shift limits have to be exactly 0. A point label that may move in just one direction
      // still counts as shifting.
      return alignment == c_alignAroundPoint ||
             (rprm_rb_lab_shf_hor_max(eng, ilab) == 0.0 && rprm_rb_lab_shf_vrt_max(eng, ilab) == 0.0);
    case PlacementKind::Line:
      // Two points make a single segment. With a third point on the line the same straight label
      // is no longer rigid.
      return TextFormOf(alignment) != TextForm::Curved && FeaturePointCount(eng, LabelFeatureIndex(eng, ilab)) == 2;
    default:
      return false;
  }
}

bool StandsAroundFeature(const Eng& eng, int ilab) {
  switch (LabelFeatureKind(eng, ilab)) {
    case PlacementKind::Point:
      // This compares by order: `c_alignAroundPoint` and each code above it count, so the
      // numbering of the codes matters.
      return LabelAlgOrDefault(eng, ilab) >= c_alignAroundPoint;
    case PlacementKind::Area:
      // An area's label is judged by what `FirstPositionHasOffId` finds, not by its alignment
      // code.
      return FirstPositionHasOffId(eng, ilab);
    case PlacementKind::AreaAsPoint:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool IsLabelAlignFlag5(const Eng& eng, int ilab) {
  // A cached flag settles the answer, so a change to the rule below does not reach a label whose
  // flags are already cached.
  if (const PackedLabelFlags* cached = CachedLabelFlags(eng, ilab)) return cached->alignFlag5;
  const int alignment = LabelAlgOrDefault(eng, ilab);
  const bool curved = TextFormOf(alignment) == TextForm::Curved;
  switch (LabelFeatureKind(eng, ilab)) {
    case PlacementKind::Point:
    case PlacementKind::AreaAsPoint:
      return false;
    case PlacementKind::Line:
      return curved;
    case PlacementKind::Area:
      // The outside alignment is ruled out first, even if its text form is curved. Codes from
      // `c_alignAlongBoundary` on count without a look at the form.
      return alignment != c_alignOutsideArea && (curved || alignment >= c_alignAlongBoundary);
    default:
      return true;
  }
}

bool IsRotatedAlignment(const Eng& eng, int ilab) {
  // The code is read by the getter of the kind and looked up in that kind's own table, so a number
  // listed for points has no bearing on areas or streets.
  switch (LabelFeatureKind(eng, ilab)) {
    case PlacementKind::Point:
      return IsAmong(c_rotatedPointAlignments, GetPointLabelAlg(eng, ilab));
    case PlacementKind::Area:
      return IsAmong(c_rotatedAreaAlignments, GetAreaLabelAlg(eng, ilab));
    case PlacementKind::Street:
      return IsAmong(c_rotatedStreetAlignments, GetStreetLabelAlg(eng, ilab));
    default:
      return false;
  }
}

ShiftClass GetLabelShiftClass(const Eng& eng, int ilab) {
  return HasRigidPositions(eng, ilab) ? ShiftClass::Rigid : ShiftClass::Shifting;
}

bool HasLabelOffsetRange(const Eng& eng, RegenerationMode mode, int ilab) {
  const LabelPlacementProperties* const properties = Lab_Properties(eng, ilab);
  if (mode == RegenerationMode::PointFilter || !properties || !StandsAroundFeature(eng, ilab)) return false;
  const LabelOffset& distances = properties->offset;
  // The offset stands on both sides so that a range lost in its rounding counts as none: an
  // infinite offset gives false. With an offset of 5, a range of 0.5 passes, as 5.5 exceeds 5.01.
  return distances.offset + distances.offsetRange > distances.offset + c_hundredthTolerance;
}

bool BoxWithinMaxOffset(const Eng& eng, int ilab) {
  const LabelPlacementProperties* const properties = Lab_Properties(eng, ilab);
  if (!properties || !properties->IsOffsetPlacement()) return false;
  const BoxProperties* const box = LabelObject(eng, ilab).labelClass()->boxProperties();
  // The box is asked about the far end of the range: an offset of 2 with a range of 3 asks about
  // 5.
  return box && box->LeadsAt(properties->offset.offset + properties->offset.offsetRange);
}

std::optional<double> GetLabelDuplicateRange(const Eng& eng, int ilab) {
  const double range = Lab_DuplicateDistance(eng, ilab);
  return range > 0.0 ? std::optional(range) : std::nullopt;
}

int32_t GetFeatureLabelRepeatCount(const Eng& eng, int iftr) {
  // The first label decides for the whole feature: four labels give 4 when its value is positive,
  // and 1 when it is 0.
  const bool repeats = rprm_rb_lab_rpt_int_min(eng, NthLabelOfFeature(eng, iftr, 1)) > 0.0;
  return repeats ? FeatureLabelCount(eng, iftr) : 1;
}

bool HasRepeatedFeatureLabels(const Eng& eng, int ilab) {
  return GetFeatureLabelRepeatCount(eng, LabelFeatureIndex(eng, ilab)) > 1;
}

bool IsKind6Feature(const Eng& eng, int ilab) { return IsSpecialArea(eng, LabelFeatureIndex(eng, ilab)); }

bool HasNoPointSymbol(const Eng& eng, int ilab) {
  return IsPointFeatureWithoutSymbol(eng, LabelFeatureIndex(eng, ilab));
}

}  // namespace pondra

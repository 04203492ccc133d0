#include "features/connection/line_end_measures.h"

#include <algorithm>
#include <utility>

#include "engine/run/callbacks.h"
#include "engine/run/map_extent.h"
#include "engine/run/run_state.h"
#include "engine/store/label_parameters.h"
#include "features/connection/connection_search.h"
#include "features/connection/junction_members.h"
#include "placement/label_status.h"
#include "positions/path/working_paths.h"
#include "text/measure/current_label.h"
#include "text/measure/derived_parameters.h"
#include "text/measure/dimension_tables.h"

namespace pondra {
namespace {

constexpr double c_stepsPerCharacter = 16.0;

/// A walk of more steps could only come from a text too small to see on the map, and would never end: a step below
/// the rounding of the distance walked adds nothing to it.
constexpr double c_mostSteps = 65536.0;

DimX ColumnOf(FeatureEnd end) { return end == FeatureEnd::First ? DimX::StartJunction : DimX::EndJunction; }

/// The first multiple of `step` along `path` at which the points `reach` to its left and right are both `free`; 0 when
/// there is none. A step too short for the path is lengthened to make at most `c_mostSteps`.
template <typename IsFree>
double FirstFreeDistance(const Polyline& path, double step, double reach, IsFree isFree) {
  if (!(step > 0.0)) return 0.0;
  step = std::max(step, PolylineLength(path) / c_mostSteps);
  const std::vector<double>& lengths = path.CumulativeLengths();
  int segment = 0;
  for (double distance = 0.0; distance < PolylineLength(path); distance += step) {
    while (lengths[segment + 1] <= distance) ++segment;
    const Point2D direction = UnitDirection(path[segment], path[segment + 1]);
    const Point2D centre = path[segment] + direction * (distance - lengths[segment]);
    const Point2D across = LeftNormal(direction) * reach;
    if (isFree(centre + across) && isFree(centre - across)) return distance;
  }
  return 0.0;
}

/// Leaves the street in the base path, starting at `end`.
double MeasureJunctionStretch(Eng& eng, int ilab, FeatureEnd end, int record) {
  const int iftr = LabelFeatureIndex(eng, ilab);
  const bool isMainStreet = CompareJunctionMembers(eng, record, iftr);
  SelectCurrentLabel(eng, ilab);
  ExtractFeatureSubPath(eng, ilab, SubPathForm::AsDigitised);
  if (end == FeatureEnd::Last) ReverseWorkingPath(eng, c_basePathSlot, c_basePathSlot);

  const auto isFree = [&](Point2D point) {
    return IsPointInExtent(eng, point) && (isMainStreet || !IsPointOnJunctionMemberBand(eng, record, iftr, point));
  };
  return FirstFreeDistance(WorkingPath(eng, c_basePathSlot), eng.currentLabel().block.widthUnit / c_stepsPerCharacter,
                           0.5 * GetLabelDimY1(eng, ilab), isFree);
}

/// The base path must be the label's own.
void ApplyLineEndClearance(Eng& eng, int ilab, FeatureEnd end) {
  const double clearance = rprm_rb_lab_clr_min(eng, ilab);
  if (clearance <= 0.0) return;

  constexpr EDelLabReason c_reason = EDelLabReason::StreetTooSmall;
  const double measure = GetLineEndMeasure(eng, ilab, end) + clearance;
  const double length = PolylineLength(WorkingPath(eng, c_basePathSlot));
  const bool deletable = IsLabelDeletable(eng, ilab, c_reason);
  if (measure < 0.5 * length || (!deletable && measure <= length)) {
    SetLineEndMeasure(eng, ilab, end, measure);
  } else if (deletable) {
    DeleteLabelChain(eng, ilab, c_reason);
    DeleteLabelFeature(eng, ilab, c_reason, Derasterise::No, Refilter::No);
  }
}

void MeasureLineEndJunction(Eng& eng, int ilab, FeatureEnd end) {
  SetLineEndMeasure(eng, ilab, end, 0.0);
  const int iftr = LabelFeatureIndex(eng, ilab);
  if (FeatureCoordArrays(eng, iftr).IsClosed()) return;

  if (const int record = FindConnectionRecordAtVertex(eng, iftr, EndVertex(eng, iftr, end))) {
    SetLineEndMeasure(eng, ilab, end, MeasureJunctionStretch(eng, ilab, end, record));
  }
  ApplyLineEndClearance(eng, ilab, end);
}

void OrderMeasuresForReading(Eng& eng, int ilab) {
  ExtractFeatureSubPath(eng, ilab, SubPathForm::ForReading);
  if (IsWorkingPathReversed(eng, ilab)) {
    std::swap(LabelDim(eng, ilab, DimX::StartJunction), LabelDim(eng, ilab, DimX::EndJunction));
  }
}

}  // namespace

double GetLineEndMeasure(const Eng& eng, int ilab, FeatureEnd end) { return LabelDim(eng, ilab, ColumnOf(end)); }

void SetLineEndMeasure(Eng& eng, int ilab, FeatureEnd end, double measure) {
  LabelDim(eng, ilab, ColumnOf(end)) = measure;
}

void MeasureLineEndJunctions(Eng& eng, int ilab) {
  // A free end extracts no path, and its clearance must not be held against the length of another label's.
  ExtractFeatureSubPath(eng, ilab, SubPathForm::ForReading);
  MeasureLineEndJunction(eng, ilab, FeatureEnd::First);
  MeasureLineEndJunction(eng, ilab, FeatureEnd::Last);
}

void MeasureLineEndJunctionsForReading(Eng& eng, int ilab) {
  MeasureLineEndJunctions(eng, ilab);
  OrderMeasuresForReading(eng, ilab);
}

void MeasureAllLineEndJunctions(Eng& eng) {
  FindConnectionCandidates(eng, PlacementKind::Street, ConnectionMode::AllVertices);
  if (IsEngineErrorSet(eng)) return;

  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsLabelInactive(eng, ilab) || !IsLaidAlongStreet(eng, ilab)) continue;
    MeasureLineEndJunctionsForReading(eng, ilab);
    CheckHalt(eng);
  }
}

}  // namespace pondra

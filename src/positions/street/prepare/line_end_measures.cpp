#include "positions/street/prepare/line_end_measures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/labels/label_status.h"
#include "engine/paths/working_paths.h"
#include "engine/run/callbacks.h"
#include "engine/run/map_extent.h"
#include "engine/run/run_state.h"
#include "engine/store/label_parameters.h"
#include "features/connection/connection_search.h"
#include "features/connection/junction_members.h"
#include "geometry/path/path.h"
#include "layout/path/base_path.h"
#include "raster/raster_window.h"
#include "text/measure/current_label.h"
#include "text/measure/derived_parameters.h"
#include "text/measure/dimension_tables.h"

namespace pondra {
namespace {

constexpr double c_stepsPerCharacter = 16.0;

/// A walk of more steps could only come from a line thousands of cells long with no free point near its end; and on a
/// line long enough, a step below the rounding of the distance walked would add nothing to it.
constexpr double c_mostSteps = 65536.0;

DimX ColumnOf(FeatureEnd end) { return end == FeatureEnd::First ? DimX::StartJunction : DimX::EndJunction; }

/// A point farther from a box's edges than this share of the size of the numbers involved stays on the same side
/// of them whatever the rounding: that moves a point or an edge test by a few units of their last places only.
constexpr double c_edgeMarginShare = 1e-9;

/// Beyond this size a product of coordinates could overflow; below this margin one could underflow.
constexpr double c_largestTrustedSize = 1e100;
constexpr double c_leastTrustedMargin = 1e-200;

double LargestMagnitude(Point2D point) { return std::max(std::abs(point.x), std::abs(point.y)); }

/// The point of a walk, worked out as the walk works it out.
Point2D WalkPoint(Point2D origin, Point2D direction, double along, Point2D offset) {
  const Point2D centre = origin + direction * along;
  return centre + offset;
}

/// The farthest `along`, up to `farthest`, to which the walk's point `origin + direction * along + offset` stays in
/// `box` for certain for every `along` from `from` on, whatever the rounding of the point and of the box's edge tests;
/// minus infinity when that is not certain. The real point moves on a straight line, so its distance from each edge
/// changes in step with `along`, and is least at one end of the stretch.
double LastAlongSurelyInBox(const Quad& box, Point2D origin, Point2D direction, Point2D offset, double from,
                            double farthest) {
  constexpr double c_none = -std::numeric_limits<double>::infinity();
  double size = LargestMagnitude(origin) + std::abs(farthest) * LargestMagnitude(direction) + LargestMagnitude(offset);
  double cornerSize = 0.0;
  for (const Point2D corner : box.corners) cornerSize = std::max(cornerSize, LargestMagnitude(corner));
  size += cornerSize;
  if (!(size <= c_largestTrustedSize)) return c_none;

  const auto edgeTest = [&](int edge, double along) {
    const auto [start, end] = QuadEdge(box, edge);
    return Cross(end - start, WalkPoint(origin, direction, along, offset) - start);
  };
  std::array<double, Quad::c_numCorners> margins{};
  double until = farthest;
  for (int edge = 0; edge < Quad::c_numCorners; ++edge) {
    const auto [start, end] = QuadEdge(box, edge);
    margins[edge] = c_edgeMarginShare * LargestMagnitude(end - start) * size;
    if (!(margins[edge] >= c_leastTrustedMargin)) return c_none;
    const double approach = Cross(end - start, direction);
    if (approach < 0.0) until = std::min(until, from + (edgeTest(edge, from) - 2.0 * margins[edge]) / -approach);
  }
  if (!(until >= from)) return c_none;
  for (int edge = 0; edge < Quad::c_numCorners; ++edge) {
    if (!(edgeTest(edge, from) >= margins[edge] && edgeTest(edge, until) >= margins[edge])) return c_none;
  }
  return until;
}

/// How a point of the walk stands.
struct PointStanding {
  bool free = false;
  const Quad* box = nullptr;  ///< The box of a band that holds it, when one does.
};

/// The first multiple of `step` along `path` at which the points `reach` to its left and right are both free: within
/// the map, and off `bands` when they are given; 0 when there is none. Past its first `c_mostSteps` steps, a walk on a
/// path too long for its step goes on in steps lengthened to make at most as many again, so that every free point
/// within that many steps of the end is found where the step finds it. Where a point lies in the box of a band, the
/// steps at which it stays there for certain are passed over: none of them is free. A plain run tests every step, each
/// against the member's bands as they lie.
double FirstFreeDistance(const Eng& eng, const Polyline& path, double step, double reach, JunctionBands* bands,
                         int record, int iftr) {
  const bool plain = IsPlainRun(eng);
  if (!(step > 0.0)) return 0.0;
  const double stepsReach = step * c_mostSteps;
  const double longStep = std::max(step, PolylineLength(path) / c_mostSteps);
  const auto following = [&](double distance) { return distance + (distance < stepsReach ? step : longStep); };
  const std::vector<double>& lengths = path.CumulativeLengths();
  const auto standing = [&](Point2D point) -> PointStanding {
    if (!IsPointInExtent(eng, point)) return {};
    if (bands == nullptr) return {.free = true};
    if (plain) return {.free = !IsPointOnJunctionMemberBand(eng, record, iftr, point)};
    const JunctionBands::Hit hit = bands->Find(point);
    return {.free = !hit.onBand, .box = hit.box};
  };
  int segment = 0;
  int directionSegment = -1;
  Point2D direction;
  for (double distance = 0.0; distance < PolylineLength(path); distance = following(distance)) {
    while (lengths[segment + 1] <= distance) ++segment;
    if (segment != directionSegment) {
      direction = UnitDirection(path[segment], path[segment + 1]);
      directionSegment = segment;
    }
    const double along = distance - lengths[segment];
    const Point2D across = LeftNormal(direction) * reach;
    const PointStanding left = standing(WalkPoint(path[segment], direction, along, across));
    Point2D offset = across;
    PointStanding blocked = left;
    if (left.free) {
      const PointStanding right = standing(WalkPoint(path[segment], direction, along, -across));
      if (right.free) return distance;
      offset = -across;
      blocked = right;
    }
    if (blocked.box == nullptr) continue;
    const double lastAlong = LastAlongSurelyInBox(*blocked.box, path[segment], direction, offset, along,
                                                  lengths[segment + 1] - lengths[segment]);
    for (;;) {
      const double next = following(distance);
      if (!(next < PolylineLength(path) && next < lengths[segment + 1] && next - lengths[segment] <= lastAlong)) break;
      distance = next;
    }
  }
  return 0.0;
}

/// The step of a walk: a sixteenth of the text's width unit, or of a raster cell's smaller side for a text narrower
/// than that. The raster cannot tell the characters of such a text apart, and a walk in steps of a vanishing text would
/// run to its bound of steps on every street end.
double JunctionWalkStep(const Eng& eng) {
  const RasterWindow& window = eng.rasterWindow();
  const double unit = std::max(eng.currentLabel().block.widthUnit, std::min(window.cellWidth, window.cellHeight));
  return unit / c_stepsPerCharacter;
}

/// Leaves the street in the base path, starting at `end`.
double MeasureJunctionStretch(Eng& eng, int ilab, FeatureEnd end, int record) {
  const int iftr = LabelFeatureIndex(eng, ilab);
  const bool isMainStreet = CompareJunctionMembers(eng, record, iftr);
  SelectCurrentLabel(eng, ilab);
  ExtractFeatureSubPath(eng, ilab, SubPathForm::AsDigitised);
  if (end == FeatureEnd::Last) ReverseWorkingPath(eng, c_basePathSlot, c_basePathSlot);

  // Nothing moves a line while its end is walked.
  std::optional<JunctionBands> bands;
  if (!isMainStreet) bands.emplace(eng, record, iftr);
  return FirstFreeDistance(eng, WorkingPath(eng, c_basePathSlot), JunctionWalkStep(eng), 0.5 * GetLabelDimY1(eng, ilab),
                           bands ? &*bands : nullptr, record, iftr);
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

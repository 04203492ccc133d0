#include "placement/contour/slopes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <span>

#include "engine/eng.h"
#include "engine/engine_options.h"
#include "engine/records/contour_slopes.h"
#include "engine/run/callbacks.h"
#include "engine/run/run_state.h"
#include "features/network/line_analysis.h"
#include "geometry/angle.h"
#include "geometry/index/ordered_box_tree.h"
#include "geometry/path/polyline_measures.h"
#include "geometry/path/simplify.h"
#include "geometry/ring.h"
#include "geometry/segment.h"
#include "geometry/writers.h"
#include "model/features/line_feature.h"
#include "support/log.h"

namespace pondra {
namespace {

// Lengths, as shares of the map's diagonal.
constexpr double c_toleranceShare = 0.02;
constexpr double c_reachShare = 1.0 / 3.0;

constexpr int c_maxSimplifications = 20;
constexpr double c_keptLengthShare = 0.99;
constexpr double c_searchGap = 0.01;         ///< A search starts this far from the contour that it leaves.
constexpr double c_maxCrossingAngle = 30.0;  ///< From a contour's normal.

constexpr int c_segmentsPerRun = 8;
constexpr double c_sideMargin = 1e-6;  ///< Of a search's length.
/// Of a coordinate, how far a crossing worked out on a segment may lie outside the box of the segment's points, with
/// room to spare.
constexpr double c_crossingRounding = 1e-9;

/// A few consecutive segments of a contour, with the box of their points. A search skips the runs that it cannot meet,
/// and takes the others in their order along the contour, so that of equally near crossings it finds the same one.
struct SegmentRun {
  std::span<const Point2D> points;  ///< The last point is the first of the next run.
  Envelope box;
};

/// The largest absolute coordinate of the box: the scale of the rounding of a point worked out within it.
double MagnitudeOf(const Envelope& box) {
  return std::max({std::abs(box.xmin), std::abs(box.ymin), std::abs(box.xmax), std::abs(box.ymax)});
}

struct SimplifiedContour {
  const LineFeature* feature;
  Polyline polyline;
  std::vector<SegmentRun> runs;
  OrderedBoxTree runBoxes;  ///< Those of the runs, in groups.
  double magnitude = 0.0;   ///< Of the box of its line, which holds those of its runs.
};

std::vector<SegmentRun> SplitIntoRuns(const Polyline& line) {
  std::vector<SegmentRun> runs;
  const std::span<const Point2D> points(line.points());
  for (size_t first = 0; first + 1 < points.size(); first += c_segmentsPerRun) {
    const std::span<const Point2D> run =
        points.subspan(first, std::min<size_t>(c_segmentsPerRun + 1, points.size() - first));
    runs.push_back({run, ExpandEnvelopeByPoints(EnvelopeFromPoint(run.front()), run)});
  }
  return runs;
}

using Contours = std::vector<const SimplifiedContour*>;

/// The contours that one search has crossed, in order.
using Trace = Contours;

/// As coarse as it can be while it keeps nearly all of its length.
Polyline Simplified(const Polyline& line, double tolerance, Shortcuts shortcuts) {
  const double length = PolylineLength(line);
  if (length == 0.0) return line;
  ShrinkingSimplification simplification(line, shortcuts);
  Polyline copy;
  for (int attempt = 1; attempt <= c_maxSimplifications; ++attempt) {
    tolerance /= 2.0;
    copy = simplification.At(tolerance);
    if (PolylineLength(copy) >= c_keptLengthShare * length) break;
  }
  return copy;
}

std::vector<SimplifiedContour> CollectContourPolylines(const LineFtrList& lines, double tolerance,
                                                       Shortcuts shortcuts) {
  std::vector<SimplifiedContour> contours;
  for (const Feature* feature : lines) {
    const auto* line = dynamic_cast<const LineFeature*>(feature);
    if (!line || !line->isContour()) continue;
    Polyline polyline;
    AppendPathToPolyline(polyline, *line->GetGeometryHandle());
    contours.push_back({line, Simplified(polyline, tolerance, shortcuts), {}, {}});
  }
  for (SimplifiedContour& contour : contours) {
    contour.runs = SplitIntoRuns(contour.polyline);
    std::vector<Envelope> boxes;
    for (const SegmentRun& run : contour.runs) boxes.push_back(run.box);
    contour.runBoxes = OrderedBoxTree(boxes);
    contour.magnitude = MagnitudeOf(contour.polyline.Envelope());
  }
  return contours;
}

bool IsOutside(Point2D point, const Polyline& ring) { return LocatePointInRing(point, ring) == RingLocation::Outside; }

bool Encloses(const Polyline& outer, const Polyline& inner) {
  return !EnvelopesDisjointStrict(outer.Envelope(), inner.Envelope()) &&
         std::ranges::none_of(inner, [&](Point2D vertex) { return IsOutside(vertex, outer); });
}

/// Those that enclose none of the others; the first, when each encloses another.
Contours SelectInnermostContours(const Contours& remaining) {
  Contours innermost;
  for (const SimplifiedContour* contour : remaining) {
    const auto isEnclosed = [&](const SimplifiedContour* other) {
      return other != contour && Encloses(contour->polyline, other->polyline);
    };
    if (std::ranges::none_of(remaining, isEnclosed)) innermost.push_back(contour);
  }
  if (innermost.empty()) innermost.push_back(remaining.front());
  return innermost;
}

struct ContourCrossing {
  const SimplifiedContour* contour;
  PolylineCrossing crossing;
};

/// One search from `from` to `to`, with what the test of each run against its line needs worked out once.
struct Search {
  Search(Point2D start, Point2D end)
      : from(start),
        to(end),
        box(UnionEnvelope(EnvelopeFromPoint(start), end)),
        along(ScaleVectorToLength(end - start, 1.0)),
        sideMargin(c_sideMargin * PointDistance(start, end)),
        magnitude(MagnitudeOf(box)) {}

  Point2D from;
  Point2D to;
  Envelope box;
  Point2D along;  ///< Of unit length.
  double sideMargin;
  double magnitude;  ///< Of its box.
};

/// Whether the box lies clear of the line through the search, wholly to one side of it.
bool IsBesideSearch(const Envelope& box, const Search& search) {
  const std::array corners{LowerLeft(box), LowerRight(box), UpperLeft(box), UpperRight(box)};
  const auto sideOf = [&](Point2D corner) { return Cross(search.along, corner - search.from); };
  return std::ranges::all_of(corners, [&](Point2D corner) { return sideOf(corner) > search.sideMargin; }) ||
         std::ranges::all_of(corners, [&](Point2D corner) { return sideOf(corner) < -search.sideMargin; });
}

/// How far a crossing of the search with a segment within a box may lie outside that box. `magnitude` is that of a box
/// that holds it.
double CrossingSlack(double magnitude, const Search& search) {
  return c_crossingRounding * (1.0 + std::max(magnitude, search.magnitude));
}

/// Whether the search can meet no segment within the box. A line that stands just beyond the end of the search still
/// meets it where the crossing, worked out in doubles, rounds onto that end: such a box is not passed over.
bool MissesSearch(const Envelope& box, double magnitude, const Search& search) {
  const double slack = CrossingSlack(magnitude, search);
  return EnvelopesDisjointStrict(search.box, GrowEnvelope(box, slack, slack));
}

/// The square of a distance from the start of the search that no crossing within the box can be nearer than: the
/// box's, less a margin for the rounding of a crossing. `magnitude` is that of a box that holds it.
double NearestPossibleSquared(const Envelope& box, double magnitude, const Search& search) {
  const Point2D from = search.from;
  const double slack = CrossingSlack(magnitude, search);
  const double dx = std::max({box.xmin - from.x, from.x - box.xmax, 0.0});
  const double dy = std::max({box.ymin - from.y, from.y - box.ymax, 0.0});
  const double nearX = std::max(dx - slack, 0.0);
  const double nearY = std::max(dy - slack, 0.0);
  return nearX * nearX + nearY * nearY;
}

/// Whether no crossing within the box can be nearer to the start of the search than `distanceSquared`.
bool IsNoNearerThan(const Envelope& box, double magnitude, const Search& search, double distanceSquared) {
  return NearestPossibleSquared(box, magnitude, search) > distanceSquared;
}

/// The crossing nearest to `from` of the search with the contour, the first along it of equally near ones. None
/// unless it is nearer than `nearerThan`, the square of a distance.
std::optional<PolylineCrossing> NearestCrossingOfRuns(const SimplifiedContour& contour, const Search& search,
                                                      double nearerThan) {
  std::optional<PolylineCrossing> nearest;
  size_t nearestRun = 0;
  double nearestDistance = nearerThan;
  // A run is passed over when its box misses the search, lies beside it, or is no nearer than the crossing in hand.
  // Each of these holds, as worked out, of every box within a box of which it holds: the side of a point, and its
  // distance from the start, grow or shrink steadily with each of its coordinates, rounding and all. So a group of runs
  // is passed over whole when its box is. The runs nearest the start are taken first, as the nearest crossing is most
  // often found there, and the others then need not be looked at; of equally near crossings the first along the
  // contour is kept, as when the runs are taken in order.
  const auto passOver = [&](const Envelope& box) {
    return MissesSearch(box, contour.magnitude, search) || IsBesideSearch(box, search);
  };
  const auto bound = [&](const Envelope& box) { return NearestPossibleSquared(box, contour.magnitude, search); };
  contour.runBoxes.ForEachNearestFirst(
      bound, [&] { return nearestDistance; }, passOver,
      [&](size_t index) {
        const SegmentRun& run = contour.runs[index];
        if (passOver(run.box) || bound(run.box) > nearestDistance) return;
        const std::optional<PolylineCrossing> crossing =
            NearestPolylineCrossingNormal(run.points, search.from, search.to);
        if (!crossing) return;
        const double distance = PointDistanceSquared(search.from, crossing->point);
        const bool isFirstOfEquals = nearest && distance == nearestDistance && index < nearestRun;
        if (distance >= nearestDistance && !isFirstOfEquals) return;
        nearestDistance = distance;
        nearest = crossing;
        nearestRun = index;
      });
  return nearest;
}

/// The square of the distance of some crossing of the search with the contour that a plain search would take, often
/// not the nearest: the runs are taken nearest first, and the first crossing found is told.
std::optional<double> SomeCrossingOfRuns(const SimplifiedContour& contour, const Search& search) {
  std::optional<double> found;
  const auto passOver = [&](const Envelope& box) {
    return MissesSearch(box, contour.magnitude, search) || IsBesideSearch(box, search);
  };
  const auto bound = [&](const Envelope& box) { return NearestPossibleSquared(box, contour.magnitude, search); };
  contour.runBoxes.ForEachNearestFirst(
      bound, [&] { return found ? -1.0 : std::numeric_limits<double>::max(); }, passOver,
      [&](size_t index) {
        const SegmentRun& run = contour.runs[index];
        if (found || passOver(run.box)) return;
        const std::optional<PolylineCrossing> crossing =
            NearestPolylineCrossingNormal(run.points, search.from, search.to);
        if (crossing) found = PointDistanceSquared(search.from, crossing->point);
      });
  return found;
}

/// What a look at the contours of a trace tells of a search before it is made in full.
struct TraceLook {
  bool ends = false;  ///< The nearest crossing is surely with a contour of the trace, which ends the trace.
  Contours unmet;     ///< Contours of the trace that the search does not meet at all.
};

/// A crossing with a contour of the trace at some distance, and none with another contour as near or nearer, tells
/// that the nearest crossing ends the trace: that contour's nearest crossing is no farther, and every other contour's
/// lies beyond. When another contour comes as near, this tells nothing of the nearest. A contour of the trace in
/// which no crossing is found has none: only runs that the search cannot meet are passed over.
TraceLook LookAtTrace(const Contours& all, const Trace& trace, const Search& search) {
  TraceLook look;
  std::optional<double> ending;
  for (const SimplifiedContour* contour : trace) {
    const std::optional<double> found = MissesSearch(contour->polyline.Envelope(), contour->magnitude, search)
                                            ? std::nullopt
                                            : SomeCrossingOfRuns(*contour, search);
    if (!found) look.unmet.push_back(contour);
    if (found && (!ending || *found < *ending)) ending = found;
  }
  if (!ending) return look;
  // Crossings at most as far as that one: those nearer than the next double beyond its distance.
  const double within = std::nextafter(*ending, std::numeric_limits<double>::infinity());
  for (const SimplifiedContour* contour : all) {
    if (std::ranges::find(trace, contour) != trace.end()) continue;
    const Envelope& box = contour->polyline.Envelope();
    if (MissesSearch(box, contour->magnitude, search) || IsNoNearerThan(box, contour->magnitude, search, within)) {
      continue;
    }
    if (NearestCrossingOfRuns(*contour, search, within)) return look;
  }
  look.ends = true;
  return look;
}

/// A plain search crosses every contour whole with the search, and keeps the nearest crossing.
std::optional<ContourCrossing> FindNearestContourCrossingPlainly(const Contours& all, Point2D from, Point2D to) {
  std::optional<ContourCrossing> nearest;
  double nearestDistance = std::numeric_limits<double>::max();
  for (const SimplifiedContour* contour : all) {
    const std::optional<PolylineCrossing> crossing = NearestPolylineCrossingNormal(contour->polyline, from, to);
    if (!crossing || PointDistanceSquared(from, crossing->point) >= nearestDistance) continue;
    nearestDistance = PointDistanceSquared(from, crossing->point);
    nearest = {contour, *crossing};
  }
  return nearest;
}

/// The nearest crossing of the search with a contour, the first in their order of equally near ones. None also where
/// that crossing is surely with a contour of `trace`, which ends the trace as well: a search that leaves a tangled
/// line crosses it again and again near its start, and finding the nearest of those takes looking at all of them.
std::optional<ContourCrossing> FindNearestContourCrossing(const Contours& all, const Trace& trace, Point2D from,
                                                          Point2D to, bool plain) {
  if (plain) return FindNearestContourCrossingPlainly(all, from, to);
  std::optional<ContourCrossing> nearest;
  double nearestDistance = std::numeric_limits<double>::max();
  const Search search(from, to);
  const TraceLook look = LookAtTrace(all, trace, search);
  if (look.ends) return std::nullopt;
  for (const SimplifiedContour* contour : all) {
    if (std::ranges::find(look.unmet, contour) != look.unmet.end()) continue;
    const Envelope& box = contour->polyline.Envelope();
    if (MissesSearch(box, contour->magnitude, search) ||
        IsNoNearerThan(box, contour->magnitude, search, nearestDistance)) {
      continue;
    }
    const std::optional<PolylineCrossing> crossing = NearestCrossingOfRuns(*contour, search, nearestDistance);
    if (!crossing || PointDistanceSquared(from, crossing->point) >= nearestDistance) continue;
    nearestDistance = PointDistanceSquared(from, crossing->point);
    nearest = {contour, *crossing};
  }
  return nearest;
}

double SignedAngleDegrees(Point2D a, Point2D b) { return ToDegrees(std::atan2(Cross(a, b), Dot(a, b))); }

/// Leaves `start` at `origin` and follows the normals of the contours that it meets, for as long as it meets them
/// squarely and stays on the same hill.
Trace TraceAcrossContours(const Contours& all, const SimplifiedContour* start, Point2D origin, Point2D direction,
                          double reach, bool plain) {
  Trace trace{start};
  for (Point2D point = origin;;) {
    const Point2D from = point + ScaleVectorToLength(direction, c_searchGap);
    const Point2D to = point + ScaleVectorToLength(direction, reach);
    const std::optional<ContourCrossing> next = FindNearestContourCrossing(all, trace, from, to, plain);
    if (!next || std::ranges::find(trace, next->contour) != trace.end()) return trace;
    if (std::abs(SignedAngleDegrees(to - from, next->crossing.normal)) > c_maxCrossingAngle) return trace;
    if (next->contour->polyline.IsClosed() && IsOutside(origin, next->contour->polyline)) return trace;

    trace.push_back(next->contour);
    point = next->crossing.point;
    direction = next->crossing.normal;
  }
}

/// Traces from both sides of each segment of the innermost contours, until every contour has started or been crossed.
std::vector<Trace> TraceAllContours(Eng& eng, const Contours& all, double reach) {
  std::vector<Trace> traces;
  Contours remaining = all;
  const auto settle = [&](const Contours& settled) {
    for (const SimplifiedContour* contour : settled) std::erase(remaining, contour);
  };
  while (!remaining.empty()) {
    const Contours group = SelectInnermostContours(remaining);
    settle(group);
    for (const SimplifiedContour* contour : group) {
      CheckHalt(eng);
      const Polyline& line = contour->polyline;
      for (int vertex = 1; vertex < line.Size(); ++vertex) {
        if (line[vertex - 1] == line[vertex]) continue;
        const Point2D step = line[vertex] - line[vertex - 1];
        for (const Point2D direction : {LeftNormal(step), RightNormal(step)}) {
          traces.push_back(TraceAcrossContours(all, contour, Midpoint(line[vertex - 1], line[vertex]), direction, reach,
                                               IsPlainRun(eng)));
          settle(traces.back());
        }
      }
    }
  }
  return traces;
}

bool HoldsRun(const Trace& trace, const Trace& run) {
  return std::search(trace.begin(), trace.end(), run.begin(), run.end()) != trace.end() ||
         std::search(trace.begin(), trace.end(), run.rbegin(), run.rend()) != trace.end();
}

/// A slope runs from the inside outwards, or else downhill, or else from its shorter end.
bool RunsBackwards(const Trace& trace) {
  const SimplifiedContour& first = *trace.front();
  const SimplifiedContour& last = *trace.back();
  if (EnvelopeContainsEnvelope(last.polyline.Envelope(), first.polyline.Envelope())) return false;
  return EnvelopeContainsEnvelope(first.polyline.Envelope(), last.polyline.Envelope()) ||
         last.feature->contourHeight() > first.feature->contourHeight() ||
         PolylineLength(first.polyline) > PolylineLength(last.polyline);
}

/// The longest first, and without those that are part of another.
void OrderAndPruneSlopeTraces(std::vector<Trace>& traces) {
  std::ranges::stable_sort(traces, {}, &Trace::size);
  std::ranges::reverse(traces);
  std::vector<Trace> kept;
  for (Trace& trace : traces) {
    if (std::ranges::any_of(kept, [&](const Trace& longer) { return HoldsRun(longer, trace); })) continue;
    if (RunsBackwards(trace)) std::ranges::reverse(trace);
    kept.push_back(std::move(trace));
  }
  traces = std::move(kept);
}

template <class Item, class Write>
void WriteVector(std::ostream& out, const std::vector<Item>& items, Write write) {
  out << "vector(" << items.size() << ") <\t";
  for (const Item& item : items) {
    write(out, item);
    out << ",\t";
  }
  out << ">\t";
}

void WriteLadderPoint(std::ostream& out, const LadderPoint& point) {
  out << "\nm_ftrId\t" << point.m_ftrId << "\tm_labId\t" << point.m_labId << "\tm_ladderPoint\t";
  WritePoint(out, point.m_ladderPoint) << "\tm_height\t" << point.m_height << '\t';
}

void LogSlopes(const std::vector<Slope>& slopes) {
  if (!SelectLogCategory(LogCategory::DebugContourLine)) return;
  std::ostream& out = LogStream().stream() << "slopes\t";
  WriteVector(out, slopes,
              [](std::ostream& to, const Slope& slope) { WriteVector(to, slope.points, WriteLadderPoint); });
  out << '\t' << std::flush;
}

}  // namespace

void CalcSlopes(const LineFtrList& lines, std::vector<Slope>& slopes) {
  slopes.clear();  // Those of an earlier run name features of its own.
  Eng& eng = lines.engine();
  const double diagonal = EnvelopeDiagonal(eng.options().m_mapBounds);
  const std::vector<SimplifiedContour> contours =
      CollectContourPolylines(lines, diagonal * c_toleranceShare, RunShortcuts(eng));
  Contours all;
  for (const SimplifiedContour& contour : contours) all.push_back(&contour);

  std::vector<Trace> traces = TraceAllContours(eng, all, diagonal * c_reachShare);
  OrderAndPruneSlopeTraces(traces);
  for (const Trace& trace : traces) {
    Slope& slope = slopes.emplace_back();
    for (const SimplifiedContour* contour : trace) {
      slope.points.push_back({.m_ftrId = contour->feature->number(), .m_height = contour->feature->contourHeight()});
    }
  }
  LogSlopes(slopes);
}

}  // namespace pondra

#include "geometry/path/offset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "geometry/box_perimeter.h"
#include "geometry/path/polyline.h"
#include "geometry/path/polyline_measures.h"
#include "geometry/segment.h"

namespace pondra {
namespace {

/// A line that doubles back within about 16 degrees (cosine 0.96) makes a spike.
constexpr double c_spikeCosineSquared = 0.9216;

/// A loop no longer than this many offset distances is only the debris of a corner.
constexpr double c_minLoopLengthInOffsets = 10.0;

/// A ring whose signed area is above this is taken to run clockwise.
constexpr double c_minClockwiseArea = -0.0001;

/// A line, and for each of its points the source vertex from which it was made.
struct TracedLine {
  Polyline line;
  Polyline origins;

  void Append(Point2D point, Point2D origin) {
    line.Append(point);
    origins.Append(origin);
  }
  void Truncate(int count) {
    line.Resize(count);
    origins.Resize(count);
  }
};

/// Whether the ends of `other` lie on both sides of the line through `segment`, or touch it.
bool Straddles(const Segment& other, const Segment& segment) {
  const double startSide = CrossOfDifferences(segment.start, segment.end, other.start);
  const double endSide = CrossOfDifferences(segment.start, segment.end, other.end);
  return startSide * endSide <= 0.0;
}

bool IsSpike(Point2D before, Point2D tip, Point2D after) {
  const Point2D back = before - tip;
  const Point2D onward = after - tip;
  const double alignment = Dot(back, onward);
  return alignment > 0.0 && alignment * alignment > c_spikeCosineSquared * Dot(back, back) * Dot(onward, onward);
}

/// Builds a parallel segment by segment, and keeps it free of loops and spikes as it grows.
class ParallelBuilder {
 public:
  explicit ParallelBuilder(double distance) : m_distance(distance) {}

  /// Adds the parallel of the next segment, which must have a length.
  void AddSegment(Point2D from, Point2D to) {
    const Point2D offset = LeftNormal(UnitDirection(from, to)) * m_distance;
    if (m_parallel.line.Empty()) {
      Append(from + offset, from);
      Append(to + offset, to);
    } else {
      if (!PointsCoincide(from + offset, m_parallel.line.Last())) TurnCorner(from, to, offset);
      ExtendTo(to + offset, to, from);
    }
    m_previousOffset = offset;
  }

  /// Inside a ring the wanted parallel is itself a loop, and what remains are the scraps at its two ends.
  TracedLine TakeResult() {
    const double lengthToBeat =
        std::max(c_minLoopLengthInOffsets * std::abs(m_distance), PolylineLength(m_parallel.line));
    return std::move(PolylineLength(m_longestLoop.line) > lengthToBeat ? m_longestLoop : m_parallel);
  }

 private:
  /// Leads round `corner` to the start of the parallel of the segment that runs on to `next`.
  void TurnCorner(Point2D corner, Point2D next, Point2D offset) {
    const bool onOuterSide = Cross(offset, m_previousOffset) * Sign(m_distance) >= 0.0;
    if (onOuterSide) {
      const Point2D outwards = offset == -m_previousOffset ? corner - next : m_previousOffset + offset;
      ExtendTo(corner + ScaleVectorToLength(outwards, std::abs(m_distance)), corner, corner);
    }
    ExtendTo(corner + offset, corner, corner);
  }

  /// A crossing on the way stands for `corner`, the start of the source segment in hand.
  void ExtendTo(Point2D point, Point2D origin, Point2D corner) {
    const Segment step{m_parallel.line.Last(), point};
    if (!SegmentMissesEnvelope(step.start, step.end, m_extent)) {
      CutOffsetLoops(step, corner);
      RemoveSpikeBefore(point);
    }
    Append(point, origin);
  }

  void Append(Point2D point, Point2D origin) {
    m_extent = UnionEnvelope(m_extent, point);
    m_parallel.Append(point, origin);
  }

  /// Cuts off every loop that `step` closes, the latest first.
  void CutOffsetLoops(const Segment& step, Point2D origin) {
    const Polyline& line = m_parallel.line;
    // The last segment ends where the step begins, which is no crossing.
    for (int vertex = line.Size() - 3; vertex >= 0; --vertex) {
      const Segment earlier{line[vertex], line[vertex + 1]};
      if (!Straddles(earlier, step) || !Straddles(step, earlier)) continue;
      const auto crossing = SegmentsMeet(step.start, step.end, earlier.start, earlier.end);
      if (!crossing) return;
      KeepLoopIfLongest(vertex, *crossing);
      m_parallel.Truncate(vertex + 1);
      m_parallel.Append(*crossing, origin);
    }
  }

  /// The loop runs from `crossing`, on the segment that starts at `vertex`, to the end of the parallel and back.
  void KeepLoopIfLongest(int vertex, Point2D crossing) {
    TracedLine loop;
    loop.Append(crossing, m_parallel.origins[vertex]);
    for (int i = vertex + 1; i < m_parallel.line.Size(); ++i) loop.Append(m_parallel.line[i], m_parallel.origins[i]);
    loop.Append(crossing, m_parallel.origins[vertex]);
    if (PolylineLength(loop.line) > PolylineLength(m_longestLoop.line)) m_longestLoop = std::move(loop);
  }

  void RemoveSpikeBefore(Point2D next) {
    const Polyline& line = m_parallel.line;
    if (IsSpike(line[line.Size() - 2], line.Last(), next)) m_parallel.Truncate(line.Size() - 1);
  }

  double m_distance;
  Point2D m_previousOffset;
  TracedLine m_parallel;
  TracedLine m_longestLoop;
  Envelope m_extent = c_emptyEnvelope;  ///< Of every point appended, also those cut off since.
};

TracedLine TraceParallel(const Polyline& source, double distance) {
  ParallelBuilder builder(distance);
  for (int i = 1; i < source.Size(); ++i) {
    if (source[i - 1] != source[i]) builder.AddSegment(source[i - 1], source[i]);
  }
  return builder.TakeResult();
}

/// Bridges the gap that the parallel of a ring leaves at the ring's start, by way of one join point.
void CloseParallel(Polyline& parallel, Point2D ringStart, double distance) {
  const Point2D first = parallel.First();
  const Point2D last = parallel.Last();
  const Point2D middle = Midpoint(first, last);
  const Point2D outwards = middle == ringStart ? LeftNormal(first - last) : middle - ringStart;
  parallel.Append(ringStart + ScaleVectorToLength(outwards, distance));
  parallel.Append(first);
}

}  // namespace

Polyline OffsetPolyline(const Polyline& source, double distance) { return TraceParallel(source, distance).line; }

Polyline OffsetPolyline(const Polyline& source, double distance, Polyline& correspondence) {
  TracedLine parallel = TraceParallel(source, distance);
  correspondence = std::move(parallel.origins);
  return std::move(parallel.line);
}

Polyline OffsetRing(const Polyline& ring, double distance) {
  if (distance == 0.0) return ring;
  const bool clockwise = PolylineSignedArea(ring) > c_minClockwiseArea;
  Polyline parallel = OffsetPolyline(ring, clockwise ? distance : -distance);
  if (!parallel.Empty() && !parallel.IsClosed()) CloseParallel(parallel, ring.First(), distance);
  return parallel;
}

bool SegmentMissesEnvelope(Point2D from, Point2D to, const Envelope& box) {
  if (!SegmentEnvelopeOverlapsBox(box, from, to)) return true;
  std::array<int, c_numBoxSides> sides{};
  for (int corner = 0; corner < c_numBoxSides; ++corner) {
    sides[corner] = PointOrientation(from, to, EnvelopeCorner(box, corner));
    // Corners on opposite sides of the line, or two on it.
    if (std::count(sides.begin(), sides.begin() + corner, -sides[corner]) > 0) return false;
  }
  return true;
}

}  // namespace pondra

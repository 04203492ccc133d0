#include "geometry/path/offset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "geometry/box_perimeter.h"
#include "geometry/envelope.h"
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

/// A side of a line is computed with an error below this share of the sizes of its two products.
constexpr double c_sideErrorShare = 1e-14;
/// Sides at least this large multiply to a product that is not 0.
constexpr double c_leastClearSide = 1e-150;

/// A box as its centre and its half sides, widened so that it holds every point of the box it was made of.
struct CentredBox {
  Point2D centre;
  Point2D halfSide;
};

CentredBox CentredBoxOf(const Envelope& box) {
  const Point2D centre = EnvelopeCentre(box);
  // The rounding of the centre and of the halves is below this share of the bounds.
  constexpr double c_roundingShare = 4.0 * std::numeric_limits<double>::epsilon();
  const auto half = [&](double low, double high) {
    return (high - low) * 0.5 + c_roundingShare * (std::abs(low) + std::abs(high));
  };
  return {centre, {half(box.xmin, box.xmax), half(box.ymin, box.ymax)}};
}

/// Whether every point in `box` lies so far to one side of the line through `segment` that the side that `Straddles`
/// computes for it has the same sign, and no product of two of them is 0. The side is a linear function of the point,
/// which varies over the box by no more than `spread` from its value at the centre. Points that are not numbers are
/// never in a box, and they straddle nothing.
bool LiesClearlyToOneSide(const CentredBox& box, const Segment& segment) {
  const Point2D along = segment.end - segment.start;
  const Point2D offset = box.centre - segment.start;
  const double side = Cross(along, offset);
  const double spread = std::abs(along.x) * box.halfSide.y + std::abs(along.y) * box.halfSide.x;
  const double size = std::abs(along.x) * (std::abs(offset.y) + box.halfSide.y) +
                      std::abs(along.y) * (std::abs(offset.x) + box.halfSide.x);
  // Not a number anywhere makes this false.
  return std::abs(side) - spread > c_sideErrorShare * size + c_leastClearSide;
}

/// The boxes of runs of segments of a line that grows and is cut back at its end, in runs of three lengths, each a
/// multiple of the one before. A run of length L holds the segments that start at points r x L .. (r + 1) x L - 1, and
/// its box their points, as long as the line holds them all.
class RunBoxes {
 public:
  static constexpr int c_runsPerRun = 16;
  static constexpr std::array<int, 3> c_runLengths{16, 16 * 16, 16 * 16 * 16};

  /// After a point was appended to `line`.
  void Appended(const Polyline& line) {
    const int last = line.Size() - 1;
    for (size_t level = 0; level < c_runLengths.size(); ++level) {
      const int length = c_runLengths[level];
      std::vector<Envelope>& boxes = m_boxes[level];
      if (last == 0 || last % length != 0 || std::ssize(boxes) + 1 != last / length) return;
      if (level == 0) {
        const std::span<const Point2D> points(line.points());
        boxes.push_back(ExpandEnvelopeByPoints(c_emptyEnvelope, points.subspan(last - length, length + 1)));
      } else {
        const std::vector<Envelope>& parts = m_boxes[level - 1];
        Envelope box = c_emptyEnvelope;
        for (size_t part = parts.size() - c_runsPerRun; part < parts.size(); ++part)
          box = UnionEnvelope(box, parts[part]);
        boxes.push_back(box);
      }
      m_centred[level].push_back(CentredBoxOf(boxes.back()));
    }
  }
  /// After `line` was cut back to `count` points.
  void Truncated(int count) {
    for (size_t level = 0; level < c_runLengths.size(); ++level) {
      const size_t whole = count > 0 ? static_cast<size_t>((count - 1) / c_runLengths[level]) : 0;
      if (m_boxes[level].size() > whole) {
        m_boxes[level].resize(whole);
        m_centred[level].resize(whole);
      }
    }
  }

  /// When the segment from `vertex` ends runs whose points all lie clearly to one side of the line through `step`,
  /// the last vertex before them; otherwise `vertex`.
  int SkipRunsBeside(int vertex, const Segment& step) const {
    // Most vertices end no run, and this is asked for each of them.
    while (vertex >= 0 && (vertex + 1) % c_runLengths[0] == 0) {
      const int before = vertex;
      for (size_t level = c_runLengths.size(); level-- > 0;) {
        const int length = c_runLengths[level];
        if ((vertex + 1) % length != 0) continue;
        const size_t run = static_cast<size_t>(vertex / length);
        if (run < m_centred[level].size() && LiesClearlyToOneSide(m_centred[level][run], step)) {
          vertex -= length;
          break;
        }
      }
      if (vertex == before) break;
    }
    return vertex;
  }

 private:
  std::array<std::vector<Envelope>, c_runLengths.size()> m_boxes;
  std::array<std::vector<CentredBox>, c_runLengths.size()> m_centred;  ///< The same boxes.
};

bool IsSpike(Point2D before, Point2D tip, Point2D after) {
  const Point2D back = before - tip;
  const Point2D onward = after - tip;
  const double alignment = Dot(back, onward);
  return alignment > 0.0 && alignment * alignment > c_spikeCosineSquared * Dot(back, back) * Dot(onward, onward);
}

/// Builds a parallel segment by segment, and keeps it free of loops and spikes as it grows.
class ParallelBuilder {
 public:
  ParallelBuilder(double distance, Shortcuts shortcuts) : m_distance(distance), m_shortcuts(shortcuts) {}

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
    AppendToParallel(point, origin);
  }

  void AppendToParallel(Point2D point, Point2D origin) {
    m_parallel.Append(point, origin);
    m_runs.Appended(m_parallel.line);
  }

  void TruncateParallel(int count) {
    m_parallel.Truncate(count);
    m_runs.Truncated(count);
  }

  /// Cuts off every loop that `step` closes, the latest first. Runs of segments that lie clearly beside the line of
  /// the step are passed over whole: none of them straddles it. Bypassing shortcuts, every segment is tested.
  void CutOffsetLoops(const Segment& step, Point2D origin) {
    const Polyline& line = m_parallel.line;
    const bool skipsRuns = m_shortcuts == Shortcuts::Take;
    // The last segment ends where the step begins, which is no crossing.
    for (int vertex = line.Size() - 3; vertex >= 0; --vertex) {
      if (skipsRuns) vertex = m_runs.SkipRunsBeside(vertex, step);
      if (vertex < 0) break;
      const Segment earlier{line[vertex], line[vertex + 1]};
      if (!Straddles(earlier, step) || !Straddles(step, earlier)) continue;
      const auto crossing = SegmentsMeet(step.start, step.end, earlier.start, earlier.end);
      if (!crossing) return;
      KeepLoopIfLongest(vertex, *crossing);
      TruncateParallel(vertex + 1);
      AppendToParallel(*crossing, origin);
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
    if (IsSpike(line[line.Size() - 2], line.Last(), next)) TruncateParallel(line.Size() - 1);
  }

  double m_distance;
  Shortcuts m_shortcuts;
  Point2D m_previousOffset;
  TracedLine m_parallel;
  TracedLine m_longestLoop;
  RunBoxes m_runs;                      ///< Of `m_parallel`.
  Envelope m_extent = c_emptyEnvelope;  ///< Of every point appended, also those cut off since.
};

TracedLine TraceParallel(const Polyline& source, double distance, Shortcuts shortcuts) {
  ParallelBuilder builder(distance, shortcuts);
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

Polyline OffsetPolyline(const Polyline& source, double distance, Shortcuts shortcuts) {
  return TraceParallel(source, distance, shortcuts).line;
}

Polyline OffsetPolyline(const Polyline& source, double distance, Polyline& correspondence, Shortcuts shortcuts) {
  TracedLine parallel = TraceParallel(source, distance, shortcuts);
  correspondence = std::move(parallel.origins);
  return std::move(parallel.line);
}

Polyline OffsetRing(const Polyline& ring, double distance, Shortcuts shortcuts) {
  if (distance == 0.0) return ring;
  const bool clockwise = PolylineSignedArea(ring) > c_minClockwiseArea;
  Polyline parallel = OffsetPolyline(ring, clockwise ? distance : -distance, shortcuts);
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

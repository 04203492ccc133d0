#include "geometry/path/offset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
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

/// The bearing of a segment too short to have one.
constexpr double c_noBearing = -1.0;
/// The bearing of a line turned by half a turn, which is the line again.
constexpr double c_halfTurn = 2.0;

/// The bearing of a line, with no sense of direction: 0 along x, 1 along y, nearly 2 back towards x, growing with the
/// angle and never faster than it. `c_noBearing` for a segment too short to have one.
double LineBearing(Point2D along) {
  // Shorter than this, a segment's side tests may round to no side at all.
  constexpr double c_shortestWithBearing = 0x1p-399;
  if (!(std::abs(along.x) + std::abs(along.y) >= c_shortestWithBearing)) return c_noBearing;
  if (along.y < 0.0 || (along.y == 0.0 && along.x < 0.0)) along = -along;
  return along.x >= 0.0 ? along.y / (along.x + along.y) : 1.0 - along.x / (along.y - along.x);
}

/// Bearings this close may belong to segments that run so nearly alongside each other that their side tests round the
/// wrong way even far from each other: for boxes apart by more than the gap below, that takes an angle below 3e-12.
constexpr double c_nearBearing = 1e-10;
/// Boxes are apart when a gap between them exceeds this share of the sum of the sides of the box around both, and the
/// absolute least gap.
constexpr double c_leastGapShare = 0x1p-10;
constexpr double c_leastGap = 0x1p-60;
/// Beyond this size a coordinate is not worked with for passing runs by: the side tests may overflow.
constexpr double c_largestModerate = 0x1p400;

bool IsModerate(Point2D point) {
  return std::abs(point.x) <= c_largestModerate && std::abs(point.y) <= c_largestModerate;
}

/// The box of the step in hand, and its bearing; `passable` is false when runs may not be passed by for being away from
/// it (some coordinate is too large, or the step too short).
struct StepBox {
  Envelope box;
  double bearing = c_noBearing;
  bool passable = false;
};

bool AreBoxesApart(const Envelope& a, const Envelope& b) {
  const double gap = std::max(std::max(a.xmin - b.xmax, b.xmin - a.xmax), std::max(a.ymin - b.ymax, b.ymin - a.ymax));
  const double sides =
      (std::max(a.xmax, b.xmax) - std::min(a.xmin, b.xmin)) + (std::max(a.ymax, b.ymax) - std::min(a.ymin, b.ymin));
  return gap > c_leastGap && gap > c_leastGapShare * sides;
}

/// Whether a segment of the first bearing may run alongside one of the second, which has a bearing.
bool IsNearBearing(double bearing, double other) {
  if (bearing < 0.0) return true;
  const double apart = std::abs(bearing - other);
  return std::min(apart, c_halfTurn - apart) <= c_nearBearing;
}

/// A direction of the bearing, not of unit length.
Point2D BearingDirection(double bearing) {
  return bearing <= 1.0 ? Point2D{1.0 - bearing, bearing} : Point2D{1.0 - bearing, 2.0 - bearing};
}

/// Bearings fall into bands of the width 1 / this, wider than the range of bearings that may run alongside a step, so
/// that such a range meets at most two bands. The edges of the bands are exact, and so are their directions.
constexpr double c_bearingBandsPerUnit = 0x1p30;

/// The band of a bearing, from 0; `c_noBearing` has a band of its own, below all others.
int64_t BearingBand(double bearing) { return static_cast<int64_t>(std::floor(bearing * c_bearingBandsPerUnit)); }

/// The bearing at the low edge of a band.
double BandEdge(int64_t band) { return static_cast<double>(band) / c_bearingBandsPerUnit; }

/// A segment's band of bearings, where the line through its start along the low edge of that band passes the origin
/// (`Cross` of the edge's direction and the start; 0 without a bearing), and where it starts in the line.
struct BandedSegment {
  int64_t band;
  double passage;
  int32_t start;

  friend bool operator<(const BandedSegment& a, const BandedSegment& b) {
    return a.band < b.band || (a.band == b.band && a.passage < b.passage);
  }
};

/// How far apart the passages of a segment that may pass both side tests with the step and of the step's start can
/// be: their lines lie within a few roundings of the size of the boxes and a tiny angle of each other; the passages
/// are rounded by less than a few roundings of the coordinates. With a wide margin.
double PassageTolerance(const Envelope& a, const Envelope& b) {
  constexpr double c_shareOfSides = 1e-8;
  constexpr double c_shareOfCoordinates = 16.0 * std::numeric_limits<double>::epsilon();
  constexpr double c_least = 0x1p-90;
  const double sides =
      (std::max(a.xmax, b.xmax) - std::min(a.xmin, b.xmin)) + (std::max(a.ymax, b.ymax) - std::min(a.ymin, b.ymin));
  const double largest = std::max({std::abs(a.xmin), std::abs(a.xmax), std::abs(a.ymin), std::abs(a.ymax),
                                   std::abs(b.xmin), std::abs(b.xmax), std::abs(b.ymin), std::abs(b.ymax)});
  return c_shareOfSides * sides + c_shareOfCoordinates * largest + c_least;
}

/// The boxes of runs of segments of a line that grows and is cut back at its end: runs of 16, 256 and 4096 segments,
/// each sixteen of the length before, and above them runs of twice the length before, as many as the line fills. A run
/// of length L holds the segments that start at points r x L .. (r + 1) x L - 1, and its box their points, as long as
/// the line holds them all. So a search from the end meets at most one run of each doubled length before it meets a
/// shorter one, however long the line: a segment far along it is not tested against every run of 4096 behind it.
class RunBoxes {
 public:
  /// After a point was appended to `line`.
  void Appended(const Polyline& line) {
    const int last = line.Size() - 1;
    if (last > 0) m_bearings.push_back(LineBearing(line[last] - line[last - 1]));
    for (size_t level = 0; last > 0; ++level) {
      const int64_t length = RunLength(level);
      if (last % length != 0) return;
      if (level == m_levels.size()) m_levels.push_back({.length = length, .boxes = {}, .byBand = {}});
      std::vector<RunBox>& boxes = m_levels[level].boxes;
      if (std::ssize(boxes) + 1 != last / length) return;
      Envelope box = c_emptyEnvelope;
      if (level == 0) {
        const std::span<const Point2D> points(line.points());
        box = ExpandEnvelopeByPoints(c_emptyEnvelope, points.subspan(last - length, length + 1));
      } else {
        const std::vector<RunBox>& parts = m_levels[level - 1].boxes;
        const size_t partsPerRun = static_cast<size_t>(length / RunLength(level - 1));
        for (size_t part = parts.size() - partsPerRun; part < parts.size(); ++part)
          box = UnionEnvelope(box, parts[part].box);
      }
      boxes.push_back({box, CentredBoxOf(box)});
      m_levels[level].byBand.emplace_back();
      if (length == c_leadingRunLength) {
        const Envelope before = m_leadingBoxes.empty() ? c_emptyEnvelope : m_leadingBoxes.back().box;
        const Envelope leading = UnionEnvelope(before, box);
        m_leadingBoxes.push_back({leading, CentredBoxOf(leading)});
      }
    }
  }
  /// After `line` was cut back to `count` points.
  void Truncated(int count) {
    m_bearings.resize(static_cast<size_t>(std::max(count - 1, 0)));
    for (Level& runs : m_levels) {
      const size_t whole = count > 0 ? static_cast<size_t>((count - 1) / runs.length) : 0;
      if (runs.boxes.size() > whole) {
        runs.boxes.resize(whole);
        runs.byBand.resize(whole);
        if (runs.length == c_leadingRunLength) m_leadingBoxes.resize(whole);
      }
    }
  }

  /// When the segment from `vertex` ends runs that no segment in them can cross or touch `step` by the side tests of
  /// the loop search, the last vertex before them; otherwise `vertex`. Such a run lies clearly to one side of the line
  /// through the step, or away from the step's box with no segment that runs nearly alongside the step and straddles
  /// its line. `line` is the line whose runs these are.
  int SkipRunsBeside(int vertex, const Segment& step, const StepBox& near, const Polyline& line) {
    // Most vertices end no run, and this is asked for each of them.
    while (vertex >= 0 && (vertex + 1) % c_shortestRunLength == 0) {
      // All the runs up to here at once, when they lie clearly to one side together.
      if ((vertex + 1) % c_leadingRunLength == 0) {
        const size_t run = static_cast<size_t>(vertex / c_leadingRunLength);
        if (run < m_leadingBoxes.size() && LiesClearlyToOneSide(m_leadingBoxes[run].centred, step)) return -1;
      }
      // The longest run that ends here first.
      size_t ending = 0;
      while (ending + 1 < m_levels.size() && (vertex + 1) % m_levels[ending + 1].length == 0) ++ending;
      const int before = vertex;
      for (size_t level = ending + 1; level-- > 0;) {
        const int64_t length = m_levels[level].length;
        const size_t run = static_cast<size_t>(vertex / length);
        if (run < m_levels[level].boxes.size() && IsRunPassedOver(level, run, step, near, line)) {
          vertex -= static_cast<int>(length);
          break;
        }
      }
      if (vertex == before) break;
    }
    return vertex;
  }

 private:
  static constexpr int c_shortestRunLength = 16;
  /// Each of the first lengths is 2 to this power times the one before.
  static constexpr int c_runsPerRunShift = 4;
  /// The box of the line up to the end of each run of this length is kept; longer runs double in length.
  static constexpr int c_leadingRunLength = 16 * 16 * 16;
  static constexpr size_t c_leadingLevel = 2;

  /// The number of segments in a run of `level`.
  static int64_t RunLength(size_t level) {
    return level <= c_leadingLevel ? int64_t{c_shortestRunLength} << (c_runsPerRunShift * level)
                                   : int64_t{c_leadingRunLength} << (level - c_leadingLevel);
  }

  bool IsRunPassedOver(size_t level, size_t run, const Segment& step, const StepBox& near, const Polyline& line) {
    const RunBox& box = m_levels[level].boxes[run];
    if (LiesClearlyToOneSide(box.centred, step)) return true;
    if (!near.passable || !AreBoxesApart(box.box, near.box)) return false;
    return HoldsNoSegmentAlongside(level, run, step, near, line);
  }

  /// Far from the step, only a segment that runs alongside it, within an angle that the bearings tell apart, can pass
  /// both side tests by rounding; a segment without a bearing is taken as alongside. The shortest runs are read in
  /// order. Of a longer run only the segments in the bands of bearings that the range meets, and whose lines at the
  /// edge of their band pass near the step's start, are looked at: a search through a run sorted by bearing would find
  /// no other, and in a zigzag the segments of nearly one bearing are many.
  bool HoldsNoSegmentAlongside(size_t level, size_t run, const Segment& step, const StepBox& near,
                               const Polyline& line) {
    const int length = static_cast<int>(m_levels[level].length);
    const int first = static_cast<int>(run) * length;
    const auto straddles = [&](int start) { return Straddles({line[start], line[start + 1]}, step); };
    if (level == 0) {
      for (int start = first; start < first + length; ++start) {
        if (IsNearBearing(m_bearings[static_cast<size_t>(start)], near.bearing) && straddles(start)) return false;
      }
      return true;
    }
    const std::vector<BandedSegment>& sorted = ByBand(level, run, line);
    const Envelope& box = m_levels[level].boxes[run].box;
    const double tolerance = PassageTolerance(box, near.box);
    // A segment's passage at the edge of its band less the step's there differs from the same at its own bearing by
    // less than the width of a band times the distance between their starts, which lie in the two boxes, and by a few
    // roundings of the coordinates; both are far below this.
    const double largest = std::max({std::abs(box.xmin), std::abs(box.xmax), std::abs(box.ymin), std::abs(box.ymax),
                                     std::abs(step.start.x), std::abs(step.start.y)});
    const double reach = 2.0 * tolerance + 8.0 * largest / c_bearingBandsPerUnit;
    const auto before = [](const BandedSegment& entry, int64_t band, double passage) {
      return entry.band < band || (entry.band == band && entry.passage < passage);
    };
    // The segments without a bearing, each of which is taken as alongside.
    const auto straddlesWithoutBearing = [&] {
      const int64_t band = BearingBand(c_noBearing);
      auto found = std::partition_point(sorted.begin(), sorted.end(),
                                        [band](const BandedSegment& entry) { return entry.band < band; });
      for (; found != sorted.end() && found->band == band; ++found) {
        if (straddles(found->start)) return true;
      }
      return false;
    };
    // Among the segments with a bearing in the range, those whose lines pass by the step's start.
    const auto straddlesAny = [&](double low, double high) {
      for (int64_t band = BearingBand(low); band <= BearingBand(high); ++band) {
        const double edgePassage = Cross(BearingDirection(BandEdge(band)), step.start);
        auto found = std::partition_point(sorted.begin(), sorted.end(), [&](const BandedSegment& entry) {
          return before(entry, band, edgePassage - reach);
        });
        for (; found != sorted.end() && found->band == band && found->passage <= edgePassage + reach; ++found) {
          const double bearing = m_bearings[static_cast<size_t>(found->start)];
          if (bearing < low || bearing > high) continue;
          // As a search among the segments of one bearing would find it.
          const double passage = Cross(BearingDirection(bearing), line[found->start]);
          const double stepPassage = Cross(BearingDirection(bearing), step.start);
          if (passage < stepPassage - tolerance || passage > stepPassage + tolerance) continue;
          if (straddles(found->start)) return true;
        }
      }
      return false;
    };
    const double low = near.bearing - c_nearBearing;
    const double high = near.bearing + c_nearBearing;
    return !(straddlesWithoutBearing() || straddlesAny(low, high) ||
             (low < 0.0 && straddlesAny(low + c_halfTurn, c_halfTurn)) ||
             (high >= c_halfTurn && straddlesAny(0.0, high - c_halfTurn)));
  }

  BandedSegment BandedOf(int32_t start, const Polyline& line) const {
    const int64_t band = BearingBand(m_bearings[static_cast<size_t>(start)]);
    const double passage = band < 0 ? 0.0 : Cross(BearingDirection(BandEdge(band)), line[start]);
    return {band, passage, start};
  }

  /// The segments of a run by band of bearings and then by passage; sorted when first asked for, and for a run of a
  /// doubled length merged from its halves.
  const std::vector<BandedSegment>& ByBand(size_t level, size_t run, const Polyline& line) {
    std::vector<BandedSegment>& sorted = m_levels[level].byBand[run];
    if (!sorted.empty()) return sorted;
    const int64_t length = m_levels[level].length;
    sorted.reserve(static_cast<size_t>(length));
    if (level > c_leadingLevel) {
      const std::vector<BandedSegment>& first = ByBand(level - 1, 2 * run, line);
      const std::vector<BandedSegment>& second = ByBand(level - 1, 2 * run + 1, line);
      std::merge(first.begin(), first.end(), second.begin(), second.end(), std::back_inserter(sorted));
      return sorted;
    }
    const int64_t start = static_cast<int64_t>(run) * length;
    for (int64_t segment = start; segment < start + length; ++segment)
      sorted.push_back(BandedOf(static_cast<int32_t>(segment), line));
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }

  /// A run's box, the same as a centred box.
  struct RunBox {
    Envelope box;
    CentredBox centred;
  };
  /// The runs of one length.
  struct Level {
    int64_t length;  ///< Of each run, in segments.
    std::vector<RunBox> boxes;
    /// The segments of each run in the order of `ByBand`, once the run was asked for them; not for the shortest
    /// runs, which are read in order.
    std::vector<std::vector<BandedSegment>> byBand;
  };

  std::vector<Level> m_levels;     ///< From the shortest runs.
  std::vector<double> m_bearings;  ///< Of each segment of the line, by `LineBearing`.
  /// For each run of the leading length, the box of it and of every run before it: of the line up to its end.
  std::vector<RunBox> m_leadingBoxes;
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
    m_moderate = m_moderate && IsModerate(point);
    m_parallel.Append(point, origin);
    m_runs.Appended(m_parallel.line);
  }

  void TruncateParallel(int count) {
    m_parallel.Truncate(count);
    m_runs.Truncated(count);
  }

  /// Cuts off every loop that `step` closes, the latest first. Runs of segments that cannot meet the step by the side
  /// tests below are passed over whole. Bypassing shortcuts, every segment is tested.
  void CutOffsetLoops(const Segment& step, Point2D origin) {
    const Polyline& line = m_parallel.line;
    const bool skipsRuns = m_shortcuts == Shortcuts::Take;
    const StepBox near = StepBoxOf(step);
    // The last segment ends where the step begins, which is no crossing.
    for (int vertex = line.Size() - 3; vertex >= 0; --vertex) {
      if (skipsRuns) vertex = m_runs.SkipRunsBeside(vertex, step, near, line);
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

  StepBox StepBoxOf(const Segment& step) const {
    const Point2D along = step.end - step.start;
    const double bearing = LineBearing(along);
    return {.box = UnionEnvelope(EnvelopeFromPoint(step.start), step.end),
            .bearing = bearing,
            .passable = m_moderate && IsModerate(step.end) && bearing >= 0.0};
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
  bool m_moderate = true;               ///< Whether every point put into `m_parallel` had moderate coordinates.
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

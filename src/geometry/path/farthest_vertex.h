#pragma once

// The search of Douglas-Peucker: of the vertices between two, the first of those farthest from the chord between them.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "geometry/envelope.h"
#include "geometry/point.h"
#include "support/plain_mode.h"

namespace pondra {

/// What the distances of a span's vertices depend on besides the vertex, worked out once for the span.
struct Chord {
  Chord(Point2D from, Point2D to)
      : start(from),
        end(to),
        direction(to - from),
        squared(Dot(direction, direction)),
        length(VectorLength(direction)),
        degenerate(from == to) {}

  Point2D start;
  Point2D end;
  Point2D direction;
  double squared = 0.0;
  double length = 0.0;
  bool degenerate = false;  ///< The ends are exactly equal, and distances are to that point.
};

/// A vertex's distance: to the nearer end beyond the ends of the chord, and across it between them (by the square root
/// alone from a degenerate chord). Unlike a distance to a computed foot, it is exactly 0 for a point in line, which a
/// tolerance of 0 relies on.
inline double DistanceFromChord(const Chord& chord, Point2D point) {
  if (chord.degenerate) return PointDistanceHypot(chord.start, point);
  const double along = Dot(point - chord.start, chord.direction);
  if (along <= 0.0) return PointDistance(chord.start, point);
  if (along >= chord.squared) return PointDistance(chord.end, point);
  return std::abs(Cross(chord.direction, point - chord.start)) / chord.length;
}

/// The values from `low` to `high`, both included.
struct Interval {
  double low = 0.0;
  double high = 0.0;
};

/// A parallelogram that holds a run of vertices: the points origin + a * direction + b * side with a in `along` and b
/// in `across`. It follows the way the run goes, so a run along a slanting line is held closely. Most are rectangles,
/// with `side` the left normal of `direction`; a zigzag whose teeth slant to the way it goes has its sides along the
/// teeth, since a rectangle around it would reach well beyond its first and last teeth.
struct VertexParallelogram {
  Point2D origin;
  Point2D direction{1.0, 0.0};  ///< Its larger coordinate is 1 to 2 in size.
  Point2D side{0.0, 1.0};       ///< Likewise, and at least `c_leastSideSine` of a right angle away from `direction`.
  Interval along;
  Interval across;
};

/// Sides nearer to parallel would turn the rounding of a vertex's place in the parallelogram into a sizeable error.
inline constexpr double c_leastSideSine = 0.25;

/// A parallelogram that holds every vertex of the run, and that is of a size that `DistanceBound` can work with when
/// the run's coordinates are at most `c_largestBoundedCoordinate` in size: the rectangle along the run, or the
/// parallelogram with sides along the run and along its first segment where that is smaller.
VertexParallelogram VertexParallelogramOf(std::span<const Point2D> run);

/// A parallelogram along `direction`, which must have a larger coordinate of 1 to 2 in size, that holds both: the
/// rectangle, or the one whose other sides go the way of those of `first`, where that is smaller.
VertexParallelogram EnclosingParallelogram(const VertexParallelogram& first, const VertexParallelogram& second,
                                           Point2D direction);

/// At least what `DistanceFromChord` gives, as computed, for any point of the parallelogram. Meant for parallelograms
/// of points whose coordinates are at most `c_largestBoundedCoordinate` in size, and for chords that are degenerate or
/// at least `c_shortestBoundedChord` long; for others it may fall short.
double DistanceBound(const Chord& chord, const VertexParallelogram& parallelogram);

/// Coordinates up to this size square and multiply without overflow.
inline constexpr double c_largestBoundedCoordinate = 0x1p500;
/// A shorter chord may divide the rounding of underflowed products into a sizeable error.
inline constexpr double c_shortestBoundedChord = 0x1p-400;

/// Searches the spans of one line, which must outlive it. With `Shortcuts::Take` a long line whose spans have cost a
/// few scans of it gets a balanced tree of parallelograms that hold runs of its vertices, and a long span's search
/// passes over each run that cannot be strictly farther than the farthest found before it, and each that cannot be as
/// far as the farthest of the span's last vertices; with `Bypass` every vertex is measured. Either way the result is
/// the same.
class FarthestVertexSearch {
 public:
  FarthestVertexSearch(std::span<const Point2D> points, Shortcuts shortcuts);

  /// The first of the vertices strictly between `first` and `last` that are farthest from the chord between them, if
  /// that distance is greater than `tolerance`.
  std::optional<int> Between(int first, int last, double tolerance);

 private:
  struct Farthest;
  struct Query;
  void MakeParallelograms();
  void MakeParallelogram(int node, int firstLeaf, int endLeaf);
  void Scan(const Query& query, int from, int to, Farthest& farthest) const;
  void Search(const Query& query, Farthest& farthest) const;
  void VisitNode(int node, const Query& query, Farthest& farthest) const;

  std::span<const Point2D> m_points;
  bool m_parallelogramsWanted = false;
  int64_t m_scanned = 0;  ///< Vertices measured by scans of whole spans so far.
  int m_leaves = 0;       ///< A power of two, at least the number of runs of vertices; 0 without parallelograms.
  /// In heap order: node k holds nodes 2k and 2k + 1, and leaf i is node `m_leaves` + i. Node 0 is not used.
  std::vector<VertexParallelogram> m_parallelograms;
};

}  // namespace pondra

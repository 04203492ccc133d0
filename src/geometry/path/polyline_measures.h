#pragma once

#include <optional>
#include <span>
#include <vector>

#include "geometry/point.h"
#include "support/plain_mode.h"

namespace pondra {

class Polyline;

/// The point at `fraction` of the length. Below 0 and above 1 the line is continued straight beyond its end.
/// A line of no length gives its last point, one without points (0, 0). With `Shortcuts::Bypass` the segment is found
/// by a walk over the lengths instead of a binary search of them.
Point2D PolylinePointAtFraction(const Polyline& line, double fraction, Shortcuts shortcuts = Shortcuts::Take);

/// The fraction of the length at which `point` lies on the line; negative on its continuation behind the start.
/// The point is not projected: any other point counts as lying beyond the end, by its distance from the last point.
/// A line of two points only compares x (y when it is vertical). A line of no length gives 0.
double PolylineFractionAtPoint(const Polyline& line, Point2D point);

/// The crossing of the segment `from`-`to` with the line that is nearest to `from`. Ends count; parallels never cross.
std::optional<Point2D> NearestPolylineCrossing(const Polyline& line, Point2D from, Point2D to);

struct PolylineCrossing {
  Point2D point;
  Point2D normal;  ///< The unit normal of the crossed segment, pointing the way that the crossing segment runs.
};

/// `NearestPolylineCrossing` with the line's normal there.
std::optional<PolylineCrossing> NearestPolylineCrossingNormal(const Polyline& line, Point2D from, Point2D to);

/// The same for the line through `points`, which may be a stretch of a longer one.
std::optional<PolylineCrossing> NearestPolylineCrossingNormal(std::span<const Point2D> points, Point2D from,
                                                              Point2D to);

/// The area of a closed ring, positive when it runs clockwise. No closing edge is added to an open one.
double PolylineSignedArea(const Polyline& ring);

/// The largest size of a coordinate of the points, 0 without points; coordinates that are not numbers are passed over.
/// With `Shortcuts::Take` it is read from the line's kept envelope where that holds no such coordinate.
double LargestCoordinateSize(const Polyline& line, Shortcuts shortcuts = Shortcuts::Take);

/// The sharpest change of direction between consecutive segments, in degrees from 0 to 180; 0 below three points.
double MaxTurnAngle(std::span<const Point2D> points);

/// The turns of a line at each of its vertices, measured once, so that the sharpest turn of any run of its points is
/// found in a few steps: a word laid along a dense line covers many vertices, and every trial of its place measured
/// them all again. Exactly what `MaxTurnAngle` gives for the run: a turn is measured by the same expression, and the
/// largest of a set does not depend on the order in which it is sought.
class LineTurns {
 public:
  explicit LineTurns(std::span<const Point2D> points);

  /// `MaxTurnAngle` of the points from index `first` to index `last`, both included, which must lie within the line.
  double MaxTurnAngle(int first, int last) const;

 private:
  /// Level k holds, for each inner vertex, the sharpest turn of the 2^k inner vertices from it on, in radians; vertex
  /// 1 comes first. A turn that is not a number, which a scan passes over, is held as 0.
  std::vector<std::vector<double>> m_levels;
};

}  // namespace pondra

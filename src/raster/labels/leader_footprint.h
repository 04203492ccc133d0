#pragma once

#include <span>

#include "geometry/quad.h"
#include "model/style/leader.h"

namespace pondra {

class Eng;

/// The band that a leader covers.
struct LeaderFootprint {
  Leader path;  ///< Empty for a class without box properties or without leaders.
  double halfWidth = 0.0;

  /// Calls `visit` with the rectangle of each segment, from the label to the anchor. A segment without length gives
  /// a level stroke as wide as the leader, which covers no cell but is where the leader ends for the change tracking.
  template <class Visit>
  void ForEachSegmentBox(Visit visit) const {
    const std::span<const Point2D> points = path.points();
    for (size_t end = 1; end < points.size(); ++end) visit(SegmentBand(points[end - 1], points[end]));
  }

  Quad SegmentBand(Point2D start, Point2D end) const {
    if (start != end) return SegmentBox(start, end, halfWidth, halfWidth);
    const Point2D across{halfWidth, 0.0};
    return {{start + across, end + across, end - across, start - across}};
  }
};

/// The leader of a position that has an `ftrAnchor`. One of a single segment starts in the middle of the label.
/// Overwrites the corner arrays.
LeaderFootprint BuildLeaderFootprint(Eng& eng, int ilab, int ipos);

}  // namespace pondra

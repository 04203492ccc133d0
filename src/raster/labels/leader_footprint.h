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

  /// Calls `visit` with the rectangle of each segment, from the label to the anchor.
  template <class Visit>
  void ForEachSegmentBox(Visit visit) const {
    const std::span<const Point2D> points = path.points();
    for (size_t end = 1; end < points.size(); ++end) {
      visit(SegmentBox(points[end - 1], points[end], halfWidth, halfWidth));
    }
  }
};

/// The leader of a position that has an `ftrAnchor`. One of a single segment starts in the middle of the label.
/// Overwrites the corner arrays.
LeaderFootprint BuildLeaderFootprint(Eng& eng, int ilab, int ipos);

}  // namespace pondra

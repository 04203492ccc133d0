#pragma once

#include "geometry/point.h"
#include "model/api/placement_properties.h"

namespace pondra {

class Polyline;

/// The vertices of an outline that are nearest to the corners of its envelope; the first of equally near ones.
struct OutlineCorners {
  Point2D lowerLeft;
  Point2D lowerRight;
  Point2D upperRight;
  Point2D upperLeft;
};

/// The outline must have a vertex.
OutlineCorners FindOutlineCorners(const Polyline& outline);

/// The place in an area against which a label at a fixed position is set.
struct FixedAnchor {
  Point2D point;
  Point2D inward = {};    ///< On which side of the point the label lies: -1, 0 or 1 in x and in y.
  Point2D vertical = {};  ///< From the point to its counterpart on the upper or lower side; 0 where `inward.y` is.
  Point2D sideways = {};  ///< The same on the left or right side.

  /// False for a corner that is also one of its neighbours, as the tip of a triangle may be.
  bool HasDirections() const {
    return inward.x == 0.0 || inward.y == 0.0 || (vertical != Point2D{} && sideways != Point2D{});
  }
};

/// An unknown position stands for the centre.
FixedAnchor AnchorOfPosition(PondraEngine::AreaPosition position, const OutlineCorners& corners, Point2D centre);

}  // namespace pondra

#pragma once

#include <cstdint>

// The choices that a label class offers.

namespace pondra {

enum class HostFeatureType : int32_t { Point = 0, Line = 1, Area = 2 };

/// The unit of a distance. A percentage makes sense only for a place along a line.
enum class HostDistanceUnit : int32_t { MapUnits = 0, Millimetres = 1, Inches = 2, Points = 3, Percent = 4 };

enum class HostPointMethod : int32_t {
  Best = 0,  ///< Anywhere around the symbol, upper right first.
  Centred = 1,
  Above = 2,
  UpperRight = 3,
  Right = 4,
  LowerRight = 5,
  Below = 6,
  LowerLeft = 7,
  Left = 8,
  UpperLeft = 9,
};

/// How a point's label lies to the direction of the feature's angle.
enum class HostRotatedText : int32_t { Along = 0, Horizontal = 1, Across = 2 };

enum class HostAngleSense : int32_t { Clockwise = 0, CounterClockwise = 1 };

enum class HostLineMethod : int32_t {
  CentredHorizontal = 0,
  CentredStraight = 1,
  CentredCurved = 2,
  CentredPerpendicular = 3,
  OffsetHorizontal = 4,
  OffsetStraight = 5,
  OffsetCurved = 6,
  OffsetPerpendicular = 7,
};

enum class HostLineKind : int32_t {
  Ordinary = 0,
  Street = 1,
  Directed = 2,  ///< Tied to the line's own direction and kept off its like, as for house numbers.
  Contour = 3,   ///< The text is the height, as a number.
  Smooth = 4,    ///< Curved text on the stretch where its letters run most smoothly.
};

/// Left and right are seen in the line's direction.
enum class HostLineSide : int32_t { Either = 0, Above = 1, Below = 2, Left = 3, Right = 4 };

enum class HostLinePlace : int32_t { Best = 0, BeforeStart = 1, AfterStart = 2, BeforeEnd = 3, BeyondEnd = 4 };

/// The point of a label whose distance from the line's end is given.
enum class HostLabelAnchor : int32_t { Centre = 0, NearerEnd = 1, FartherEnd = 2 };

enum class HostContourAlignment : int32_t { Uphill = 0, Page = 1 };

enum class HostAreaMethod : int32_t {
  Horizontal = 0,
  Straight = 1,  ///< Along the area's main direction.
  Curved = 2,    ///< Along its middle line.
  Outside = 3,
  Boundary = 4,  ///< Along an edge that it shares with another area of the class.
  OutsideCurved = 5,
};

enum class HostAreaKind : int32_t { Ordinary = 0, River = 2 };

/// Where a leader ends on an area.
enum class HostAreaAnchor : int32_t { VisibleCentroid = 0, Inside = 1, NearestEdge = 2, WholeCentroid = 3 };

/// How horizontal labels follow the graticule.
enum class HostGraticuleAlignment : int32_t { Straight = 0, StraightAnyWayUp = 1, Curved = 2, CurvedAnyWayUp = 3 };

/// The ways of making a label fit.
enum class HostStrategy : int32_t { Stacking = 0, Overrun = 1, Compression = 2, Reduction = 3, Abbreviation = 4 };

enum class HostStackJustification : int32_t { ByPosition = 0, LeftOrRight = 1, Left = 2, Right = 3, Centred = 4 };

}  // namespace pondra

#pragma once

#include "geometry/point.h"

// Work on a changed copy of a feature: saving and restoring its geometry, and turning an area so that its label can be
// placed as if it were horizontal. Angles are in degrees, anticlockwise.

namespace pondra {

class Eng;

/// Saves the feature's geometry on its stack, or makes the last saved one current again. Feature 0 is ignored.
void PushFeatureGeometry(Eng& eng, int iftr);
void PopFeatureGeometry(Eng& eng, int iftr);

/// Drops the geometry that was saved last, if any, so that the changes since then stand.
void DiscardSavedFeatureGeometry(Eng& eng, int iftr);

/// Keeps a copy of the feature's vertices and raster bit in the store. Nothing for more than 10000 vertices.
void SaveFeatureCoords(Eng& eng, int iftr);

/// Writes that copy back, provided that the feature has as many vertices as were saved.
void RestoreFeatureCoords(Eng& eng, int iftr);

/// Turns a feature and its holes about `pivot`. Nothing happens unless its geometry has been pushed.
void RotateFeature(Eng& eng, int iftr, Point2D pivot, double angle);

/// The same about `m_rotationPivot`.
void RotateFeatureAboutPivot(Eng& eng, int iftr, double angle);

/// Takes such a turn back, and drops the prepared areas.
void UnrotateFeatureAboutPivot(Eng& eng, int iftr, double angle);

/// The vertices at which a feature reaches furthest, the first of equal ones, and the size of the box they span.
struct FeatureExtremes {
  int leftmost = 1;
  int lowest = 1;
  int rightmost = 1;
  int highest = 1;
  Point2D m_extentArea;  ///< The box's width and height.
  double area = 0.0;     ///< Their product, each in thousandths of the working extent.

  bool IsHorizontal() const { return m_extentArea.x >= m_extentArea.y; }
};

enum class PivotUpdate { MoveToCentre = 1, Keep = 2 };

/// Measures a feature. One with fewer than 4 vertices has the size 0, at its first vertex.
FeatureExtremes FeatureExtremeVertices(Eng& eng, PivotUpdate pivotUpdate, int iftr);

/// Finds the turn after which an area, whose geometry has been pushed, has the smallest box and lies lengthwise. Leaves
/// the area turned by it about the centre of its box, which becomes `m_rotationPivot`. `isCJK` makes an upright area
/// start from +90 rather than -90. The result is in [-90 - tolerance, 90 - tolerance).
double FeatureExtremeVerticesDiagonal(Eng& eng, int iftr, bool isCJK, double tolerance);

}  // namespace pondra

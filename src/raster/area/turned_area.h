#pragma once

// Straight and curved labels are placed in an area that has been turned to lie lengthwise. Angles are in degrees,
// anticlockwise.

namespace pondra {

class Eng;

/// Turns area `iftr`, whose geometry has been pushed, as `FeatureExtremeVerticesDiagonal` does, and returns the angle;
/// 0 when the turn would leave no proper ring. The area is then in prepared slot 1 and in the local grid, which is
/// built only while `g_areaRasterReady` is off, and otherwise comes from the second snapshot.
double PrepareAreaLabelRaster(Eng& eng, int iftr, bool isCJK, double tolerance);

/// Turns the positions `first` to `last`, with their bounds, by minus `angle` about `m_rotationPivot`. Bounds that are
/// not stored stay so.
void RotateLabelTrialPositions(Eng& eng, int ilab, int first, int last, double angle);

/// Turns an area back after the positions `first` to `last` of its label were made on it turned by `angle`, and
/// restores its prepared slot and local grid. Straight positions are turned back too; curved ones note the angle.
void UndoAreaLabelRotation(Eng& eng, int iftr, int ilab, double angle, int first, int last);

}  // namespace pondra

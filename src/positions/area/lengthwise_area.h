#pragma once

#include "model/features/feature.h"

namespace pondra {

/// Turns the area of a label to lie lengthwise for a scope, with its local grid. At the end the area is back as it was,
/// and the positions that were appended meanwhile are turned back with it; curved ones note the angle instead.
class [[nodiscard]] LengthwiseArea {
 public:
  LengthwiseArea(Eng& eng, int ilab);
  ~LengthwiseArea() noexcept(false);
  LengthwiseArea(const LengthwiseArea&) = delete;
  LengthwiseArea& operator=(const LengthwiseArea&) = delete;

  /// The turn about `m_rotationPivot`, in degrees anticlockwise.
  double angle() const { return m_angle; }

 private:
  Eng& m_eng;
  int m_ilab;
  int m_firstNewPosition;
  ScopedGeometry m_geometry;
  double m_angle;
};

}  // namespace pondra

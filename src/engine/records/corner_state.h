#pragma once

#include <cstdint>
#include <vector>

#include "geometry/envelope.h"
#include "geometry/path/coord_arrays.h"
#include "geometry/point.h"
#include "geometry/quad.h"

namespace pondra {

/// The shape of the label that was laid out last: four corners for each cell, counter-clockwise from the start of its
/// baseline, or the points of a box outline. Corners and cells are numbered from 1. Every corner held is in use, so a
/// layout sizes the arrays first and may then write in any order.
struct CornerArrays {
  int32_t Count() const { return static_cast<int32_t>(g_xprm.size()); }
  int32_t CellCount() const { return Count() / Quad::c_numCorners; }

  /// New corners lie at the origin. The storage is never given back.
  void Resize(int32_t count) {
    g_xprm.resize(count);
    g_yprm.resize(count);
  }
  void Clear() { Resize(0); }

  Point2D Corner(int32_t number) const { return {g_xprm[number - 1], g_yprm[number - 1]}; }
  void SetCorner(int32_t number, Point2D point) {
    g_xprm[number - 1] = point.x;
    g_yprm[number - 1] = point.y;
  }
  void Append(Point2D point) {
    g_xprm.push_back(point.x);
    g_yprm.push_back(point.y);
  }

  bool HasCellAt(int32_t offset) const { return offset + Quad::c_numCorners <= Count(); }

  /// The four corners after the first `offset`, which is what the character slot routines give.
  Quad CellAt(int32_t offset) const {
    return {{Corner(offset + 1), Corner(offset + 2), Corner(offset + 3), Corner(offset + 4)}};
  }
  void SetCellAt(int32_t offset, const Quad& cell) {
    for (const Point2D corner : cell.corners) SetCorner(++offset, corner);
  }

  /// All corners, counted from 0.
  CoordArrays coords() const { return {g_xprm, g_yprm}; }

  std::vector<double> g_xprm;
  std::vector<double> g_yprm;
  double boxRadius = 0.0;  ///< Of the round parts of a box outline.
  Envelope g_searchBox;    ///< The bounds of the shape that was built or loaded last.
};

}  // namespace pondra

#pragma once

#include <cassert>
#include <cstdint>
#include <vector>

#include "geometry/envelope.h"
#include "geometry/point.h"

namespace pondra {

/// The shape of the label that was laid out last: four corners for each cell, counter-clockwise from the start of its
/// baseline, or the points of a box outline. Corners are numbered from 1.
struct CornerArrays {
  int32_t Count() const { return static_cast<int32_t>(g_xprm.size()); }
  void Resize(int32_t count) {
    g_xprm.resize(count);
    g_yprm.resize(count);
  }

  Point2D Corner(int32_t number) const { return {g_xprm[number - 1], g_yprm[number - 1]}; }
  void SetCorner(int32_t number, Point2D point) {
    g_xprm[number - 1] = point.x;
    g_yprm[number - 1] = point.y;
  }

  std::vector<double> g_xprm;
  std::vector<double> g_yprm;
  double boxRadius = 0.0;  ///< Of the round parts of a box outline.
  Envelope g_searchBox;    ///< The bounds of the shape that was built or loaded last.
};

}  // namespace pondra

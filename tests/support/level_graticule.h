#pragma once

#include <cstdint>

#include "geometry/path/polyline.h"
#include "geometry/point.h"
#include "model/api/callbacks.h"

namespace pondra {

/// Parallels that run level, laid out from the point they pass through.
class LevelGraticule : public PondraEngine::GraticuleCalculator {
  Point2D GetGraticuleDirection(Point2D) override { return {1, 0}; }
  void GetGraticuleLine(Point2D point, double length, int32_t halfCount, Polyline& line) override {
    for (int step = -halfCount; step <= halfCount; ++step) line.Append({point.x + step * length, point.y});
  }
};

}  // namespace pondra

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/path/path_meeting.h"
#include "geometry/path/polyline.h"
#include "geometry/point.h"

namespace pondra {

/// One contour of a slope.
struct LadderPoint {
  int32_t m_ftrId = 0;
  int32_t m_labId = 0;      ///< Stays 0: a contour's labels are found through its feature.
  Point2D m_ladderPoint{};  ///< Stays at the origin.
  double m_height = 0.0;
};

/// Contours that a line down the terrain crosses one after the other, from the innermost, or else the highest. A
/// contour may belong to several slopes.
struct Slope {
  int Size() const { return static_cast<int>(points.size()); }
  int Last() const { return Size() - 1; }

  /// The feature number, and the height, of contour `k`, from 0.
  int Contour(int k) const { return points[static_cast<size_t>(k)].m_ftrId; }
  double Height(int k) const { return points[static_cast<size_t>(k)].m_height; }

  std::vector<LadderPoint> points;
};

/// What is kept of a contour of a slope while its labels are placed: its line, which does not change meanwhile.
struct KeptContour {
  Polyline line;
  PathSegmentRuns runs;  ///< Of its segments, so that a ladder is tested only against the parts of it near it.
};

/// The slopes of the map.
struct ContourSlopes {
  std::vector<Slope> m_slopes;

  /// While the contours are labelled, those of the slopes, by feature number. Empty otherwise.
  std::vector<std::optional<KeptContour>> m_keptContours;
};

}  // namespace pondra

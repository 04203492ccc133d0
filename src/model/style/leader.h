#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "geometry/point.h"

namespace pondra {

/// The line from a label to what it names: from the point on the label to the anchor. Empty when there is none.
class Leader {
 public:
  static constexpr size_t c_maxPoints = 5;

  void Append(Point2D point) { m_points.at(m_count++) = point; }

  std::span<const Point2D> points() const { return {m_points.data(), m_count}; }

 private:
  std::array<Point2D, c_maxPoints> m_points{};
  size_t m_count = 0;
};

/// Where on its side of the box the tail of a balloon starts.
enum class BalloonAttachment {
  Quarter,    ///< At the quarter point on the anchor's half.
  Alternate,  ///< At either quarter point or the middle, whichever is nearest to the anchor.
};

}  // namespace pondra

#pragma once

#include <optional>

#include "geometry/index/ring_strip_locator.h"
#include "geometry/path/polyline.h"
#include "placement/contour/slope_queries.h"

// A contour label is read with its top towards the higher ground. Which side that is, the first of three tests to know
// decides: how the contours nest, the heights of the neighbouring contours, and where the nearest summit lies.
// Horizontal labels, and those that their class keeps upright on the page, are never turned.

namespace pondra {

enum class RiseDirection { Undecided = 0, Inwards = 1, Outwards = 2 };

/// Whether the ground rises towards the inside of a contour, closed along the map's border, by all of its slopes.
RiseDirection ContourRiseDirection(const Eng& eng, int iftr);

/// Turns a label of contour `k` of the slope, at its chosen position, with the neighbours taken along a ladder.
void OrientLadderLabelUphill(Eng& eng, const Slope& slope, int k, int ilab, const Ladder& ladder);

/// What the nesting of contour `k` of a slope says, which is the same for each of its labels: worked out when first
/// asked for, and kept while the labels of that contour are turned.
class ContourNesting {
 public:
  ContourNesting(const Eng& eng, const Slope& slope, int k) : m_eng(eng), m_slope(slope), m_k(k) {}

  RiseDirection Rise();

  /// The contour, closed along the map's border.
  const Polyline& Ring();

  /// Where a point lies against that ring. The ring is prepared for that when first asked, since a contour's labels
  /// ask again and again.
  RingLocation Locate(Point2D point);

  /// Whether the neighbouring contour has vertices both inside and outside that ring.
  bool NeighbourStraddles();

 private:
  const Eng& m_eng;
  const Slope& m_slope;
  int m_k;
  std::optional<RiseDirection> m_rise;
  std::optional<Polyline> m_ring;
  std::optional<RingStripLocator> m_locator;
  std::optional<bool> m_straddles;
};

/// The same with the nearest points of the neighbours, and `nesting` of that contour. False when only the summit could
/// tell, and the label's top is still more than 45 degrees off.
bool OrientContourLabelUphill(Eng& eng, const Slope& slope, int k, int ilab, ContourNesting& nesting);

}  // namespace pondra

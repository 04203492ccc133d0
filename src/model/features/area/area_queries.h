#pragma once

#include <optional>

#include "geometry/envelope.h"
#include "geometry/index/area_strip_index.h"
#include "geometry/point.h"

// What lies in an area. The tests are fastest for the area in the current prepared slot.

namespace pondra {

class Eng;
class Feature;

/// Whether `point` lies in area `iftr` and in none of its holes. The prepared area includes all its edges; for any
/// other, the outer edge falls either way and the edge of a hole is outside.
bool IsPointInAreaFeature(const Eng& eng, int iftr, Point2D point);

/// The same, but the outer edge is always inside and the edge of a hole always outside.
bool IsPointInAreaFeatureOnBoundary(const Eng& eng, Point2D point, int iftr);

/// True only when every point of the box is in the area as `IsPointInAreaFeatureOnBoundary` tells, and the prepared
/// area's grid tells it at once; false tells nothing, and is all that a plain run is told.
bool IsBoxSurelyInAreaFeature(const Eng& eng, const Envelope& box, int iftr);

/// `IsPointInAreaFeature` for a point that may well lie far away: the envelope is tried first.
bool IsInEnvelopeAndArea(const Eng& eng, int iftr, Point2D point);

/// `IsInEnvelopeAndArea` for many points of one area, which looks up the area's envelope and index once. It holds only
/// while the area and the prepared slots stay as they are.
class AreaPointTest {
 public:
  AreaPointTest(const Eng& eng, int iftr);

  bool Contains(Point2D point) const {
    if (!EnvelopeContainsPoint(m_envelope, point)) return false;
    return m_index ? m_index->ContainsPoint(point) : IsPointInAreaFeature(m_eng, m_iftr, point);
  }

  /// Whether `Contains` is known at once, by the grid of the prepared area, to hold for every point of `box`. False
  /// where that would take the point tests, and for an area that is not in the current prepared slot.
  bool SurelyContains(const Envelope& box) const {
    return !m_plain && m_index && EnvelopeContainsEnvelope(m_envelope, box) && m_index->GridContainsEnvelope(box);
  }

 private:
  const Eng& m_eng;
  int m_iftr;
  Envelope m_envelope;
  const AreaStripIndex* m_index;  ///< Null when the area is not in the current prepared slot.
  bool m_plain;                   ///< The grid answers nothing at once: every point is tested.
};

/// `IsPointInAreaFeatureOnBoundary` for many points of one area, which looks up the area and its index once, and is
/// false at once for a point outside the area's envelope. It holds only while the area and the prepared slots stay as
/// they are.
class AreaBoundaryTest {
 public:
  AreaBoundaryTest(const Eng& eng, int iftr);

  bool Contains(Point2D point) const;

  /// The answer that `Contains` gives every point of `box` that lies in the area's envelope, when no edge of the area,
  /// nor of a hole, comes near the box: false when no point of it lies there. Nothing where that is not known, also
  /// when the area is not prepared. Points outside the envelope are never contained.
  std::optional<bool> UniformAnswerOver(const Envelope& box) const;

 private:
  const Feature& m_area;
  Envelope m_envelope;
  const AreaStripIndex* m_index;  ///< Null when the area is not in the current prepared slot.
  bool m_plain;                   ///< No answer is known for a box: every point is tested.
};

/// Whether every vertex of feature `iftr` lies in area `iftrArea`.
bool IsFeatureInsideAreaFeature(const Eng& eng, int iftr, int iftrArea);

}  // namespace pondra

#pragma once

#include <optional>
#include <span>

#include "model/features/feature.h"
#include "support/plain_mode.h"

namespace pondra {

/// The centroid of a part of an area before it was clipped to the map.
struct AreaAnchor {
  Point2D point;
  bool isValid = false;  ///< False when it lies in a hole.
};

/// One piece of an area: a closed, clockwise outer ring and its holes.
class AreaFeature final : public Feature {
 public:
  /// Closes the ring, drops repeated points and makes it run clockwise.
  AreaFeature(Eng& eng, std::span<const Point2D> ring);

  /// Maps the anchor, the centroid and the interior point too.
  void Transform(const MapTransform& transform) override;

  double GetSymbolRadius() const override { return 0.0; }

  /// `point` itself when it lies in the area. Otherwise the anchor, the interior point or the centroid, by the anchor
  /// mode; the nearest point of the outline stands in for one of the last two that lies outside the area.
  Point2D NearestPoint(Point2D point, const LabelPlacementProperties* properties) const override;
  bool RefinesNearestPoint(const LabelPlacementProperties* properties) const override;

  /// Replaces `line` by the centre line.
  void AppendGeometryTo(Polyline& line) const override { line = GetCentreLine(); }

  /// The line along the middle of the current geometry; see `AreaCentreLine`.
  Polyline GetCentreLine() const;

  /// Computes the centroid of the current geometry, moved away from its holes.
  Point2D Centroid() const;

  /// The centroid as it was stored before placement.
  Point2D storedCentroid() const { return m_centroid; }
  void StoreCentroid(Point2D centroid) { m_centroid = centroid; }

  const AreaAnchor& anchor() const { return m_anchor; }
  void SetAnchor(const AreaAnchor& anchor) { m_anchor = anchor; }

  /// What `AreaInteriorPointCached` has found, if it has been asked.
  const std::optional<Point2D>& interiorPoint() const { return m_interiorPoint; }
  void SetInteriorPoint(Point2D point) { m_interiorPoint = point; }

  /// The direction, in degrees, that the straight and curved position generators found for the area.
  double areaAngle() const { return m_areaAngle; }
  void SetAreaAngle(double degrees) { m_areaAngle = degrees; }

  /// Forgets the centroid, the interior point and the angle of an earlier run.
  void ResetPlacementData();

 private:
  Point2D InteriorPoint() const;

  double m_areaAngle = 0.0;
  Point2D m_centroid;
  AreaAnchor m_anchor;
  std::optional<Point2D> m_interiorPoint;
};

/// `feature` as an area; null when it is none.
inline AreaFeature* AsArea(Feature& feature) {
  return feature.type() == FeatureType::Area ? static_cast<AreaFeature*>(&feature) : nullptr;
}
inline const AreaFeature* AsArea(const Feature& feature) {
  return feature.type() == FeatureType::Area ? static_cast<const AreaFeature*>(&feature) : nullptr;
}

/// A closed ring at `distance` outside the feature's ring (negative: inside). When the distance exceeds both sides of
/// the envelope, the shape no longer matters and the ring is a circle around the whole feature.
Path BuildOffsetFeatureRing(const Feature& feature, double distance, Shortcuts shortcuts = Shortcuts::Take);

/// Whether feature `iftr` encloses nothing: it has fewer than four vertices, is open, or has no width or no height.
bool IsFeatureRingDegenerate(const Eng& eng, int iftr);

}  // namespace pondra

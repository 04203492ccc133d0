/*
 * Builds clockwise area rings, picks the anchor point of an area and makes offset rings around
 * features. NearestPoint draws on the stored anchor, centroid and interior point. The anchor and
 * the centroid are set from outside and must be in place before it is asked, since a reset puts
 * the centroid at the origin. Transform moves all three along with the geometry.
 */
#include "model/features/area/area_feature.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/map_transform.h"
#include "geometry/path/offset.h"
#include "geometry/ring.h"
#include "model/features/area/centre_line.h"
#include "model/features/feature_tables.h"
#include "model/style/area_placement_properties.h"
#include "raster/area/interior_point.h"
#include "support/numeric.h"

namespace pondra {
namespace {

constexpr int c_minCircleSegments = 8;
constexpr int c_maxCircleSegments = 72;

/// A triangle and its closing vertex.
constexpr int c_minRingVertices = 4;

// Null properties, and those that are not for areas, count as Centroid.
AreaAnchorMode AnchorModeOf(const LabelPlacementProperties* properties) {
  const AreaLabelPlacementProperties* areaProperties = properties ? properties->AsArea() : nullptr;
  return areaProperties ? areaProperties->clipMode : AreaAnchorMode::Centroid;
}

Point2D CentroidWithHoles(const Feature& feature) {
  return AdjustCentroidForHoles(PolygonCentroid(feature.geometry()), feature.holes());
}

bool BaseAreaContains(const Feature& area, Point2D point) {
  return LocatePointInCoordRing(point, area.BaseGeometry()) != RingLocation::Outside &&
         !IsPointInFeatureHole(area, point);
}

/// A circle at `distance` around the feature's envelope, whose sides are about as long as the feature is wide.
Path CircleAround(const Feature& feature, double distance) {
  const Envelope& envelope = FeatureEnvelope(feature);
  const double radius = 0.5 * EnvelopeDiagonal(envelope) + distance;
  const double meanSide = 0.5 * (EnvelopeWidth(envelope) + EnvelopeHeight(envelope));
  // A side is about as long as the mean of width and height. For a 40 by 20 envelope and a
  // distance of 50 the radius is 72.4, and 72.4 / 30 * 6.28 is cut to 15 sides. An envelope
  // without extent skips the division, and the clamp then gives 8.
  const int numSides = meanSide == 0.0 ? 0 : TruncateToInt(radius / meanSide * (2.0 * std::numbers::pi));
  return Path::MakeCircle(std::clamp(numSides, c_minCircleSegments, c_maxCircleSegments), 2.0 * radius,
                          CentroidWithHoles(feature));
}

}  // namespace

AreaFeature::AreaFeature(Eng& eng, std::span<const Point2D> ring)
    : pondra::Feature(eng, FeatureType::Area, Path::FromPointVector(ring, Closure::Closed)) {
  geometry().RemoveRepeatedPoints();
  if (RingOrientation(geometry()) != Winding::Clockwise) geometry().Reverse();
}

void AreaFeature::Transform(const MapTransform& transform) {
  pondra::Feature::Transform(transform);
  // The points kept beside the ring must follow it, or NearestPoint would answer in the old
  // coordinates.
  m_anchor.point = transform.MapPoint(m_anchor.point);
  m_centroid = transform.MapPoint(m_centroid);
  if (m_interiorPoint) m_interiorPoint = transform.MapPoint(*m_interiorPoint);
}

Point2D AreaFeature::NearestPoint(Point2D point, const LabelPlacementProperties* properties) const {
  if (BaseAreaContains(*this, point)) return point;
  const AreaAnchorMode mode = AnchorModeOf(properties);
  // The anchor belongs to the whole part before clipping, so it may lie outside this piece; it is
  // returned without a containment test.
  if (mode == AreaAnchorMode::UnclippedCentroid) return m_anchor.isValid ? m_anchor.point : InteriorPoint();
  const Point2D candidate = mode == AreaAnchorMode::InteriorPoint ? InteriorPoint() : m_centroid;
  // The centroid of a C-shaped area can fall into its gap; the outline then gives the answer.
  return BaseAreaContains(*this, candidate) ? candidate : NearestPointOnPolyline(*this, point);
}

// NearestPoint has no branch of its own for this mode and starts from the centroid.
bool AreaFeature::RefinesNearestPoint(const LabelPlacementProperties* properties) const {
  return AnchorModeOf(properties) == AreaAnchorMode::NearestOutlinePoint;
}

Point2D AreaFeature::InteriorPoint() const {
  return m_interiorPoint ? *m_interiorPoint : AreaInteriorPointCached(engine(), number());
}

Polyline AreaFeature::GetCentreLine() const { return AreaCentreLine(engine(), number()); }

Point2D AreaFeature::Centroid() const { return CentroidWithHoles(*this); }

// The anchor stays: it comes from the unclipped part, which this feature does not hold.
void AreaFeature::ResetPlacementData() {
  m_areaAngle = 0.0;
  m_centroid = {};
  m_interiorPoint.reset();
}

Path BuildOffsetFeatureRing(const Feature& feature, double distance, Shortcuts shortcuts) {
  const Envelope& envelope = FeatureEnvelope(feature);
  // For a 40 by 20 envelope, a distance of 40 still offsets the ring and 41 gives the circle.
  if (std::abs(distance) > std::max(EnvelopeWidth(envelope), EnvelopeHeight(envelope))) {
    return CircleAround(feature, std::abs(distance));
  }
  Polyline ring;
  AppendPathToPolyline(ring, feature.geometry());
  return Path::FromPointVector(OffsetRing(ring, distance, shortcuts).points(), Closure::Closed);
}

bool IsFeatureRingDegenerate(const Eng& eng, int iftr) {
  const Path& ring = FeatureObject(eng, iftr).geometry();
  // The count includes the closing vertex, so a closed triangle has exactly four.
  if (ring.count() < c_minRingVertices || !ring.IsClosed()) return true;
  return EnvelopeWidth(ring.Envelope()) == 0.0 || EnvelopeHeight(ring.Envelope()) == 0.0;
}

}  // namespace pondra

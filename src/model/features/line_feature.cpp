/*
 * Builds line features from points or from another feature, and answers questions about the
 * direction of a line's ends and the placement properties of its labels.
 */
#include "model/features/line_feature.h"

#include <cmath>
#include <numbers>

#include "engine/store/label_store.h"
#include "geometry/segment.h"
#include "model/labels/raw_label.h"
#include "model/style/line_placement_properties.h"
#include "model/style/symbol_properties.h"

namespace pondra {
namespace {

double DirectionRadians(Point2D from, Point2D to) {
  const Point2D direction = UnitDirection(from, to);
  const double angle = std::atan2(direction.y, direction.x);
  // atan2 gives negative angles below the x axis. A full turn is added there, so straight down
  // comes out as 3/2 pi and not as -pi/2.
  return angle < 0.0 ? angle + 2.0 * std::numbers::pi : angle;
}

}  // namespace

LineFeature::LineFeature(Eng& eng, std::span<const Point2D> points)
    : pondra::Feature(eng, FeatureType::Line, Path::FromPointVector(points)) {
  geometry().RemoveRepeatedPoints();
}

LineFeature::LineFeature(const pondra::Feature& source) : pondra::Feature(source.engine(), FeatureType::Line, {}) {
  AssignFrom(source);
  SetInput(false);
  // The copy gets a path of its own, so that cutting it, as AddLineFeatureToTable does, leaves the
  // source line whole.
  CopyGeometry();
  CopyLabels();
}

const LineSymbol& LineFeature::lineSymbol() const { return *symbol()->AsLine(); }

double LineFeature::GetSymbolRadius() const { return symbol()->GetRadius(); }

double GetFeatureEndDirection(const Feature& line, Point2D end) {
  const Path& path = line.geometry();
  // Clipping leaves one vertex of a line that only touches the map.
  if (path.count() < 2) return 0.0;
  // On a closed line both ends coincide, and the first segment decides.
  if (PointsCoincide(end, path.First())) return DirectionRadians(path.First(), path.Vertex(1));
  // The direction points from the end back into the line: for (0,0), (0,5), (5,5) and the end
  // (5,5) it is pi.
  if (PointsCoincide(end, path.Last())) return DirectionRadians(path.Last(), path.Vertex(path.count() - 2));
  return 0.0;
}

const LineLabelPlacementProperties* GetLineLabelProperties(const Eng& eng, int ilab) {
  const RawLabel* label = FindLabelObject(eng, ilab);
  const LabelPlacementProperties* properties = label ? label->properties() : nullptr;
  return properties ? properties->AsLine() : nullptr;
}

LineDirectionMode GetLineLabelDirectionMode(const Eng& eng, int ilab) {
  const LineLabelPlacementProperties* properties = GetLineLabelProperties(eng, ilab);
  return properties ? properties->directionMode : LineDirectionMode::ByMap;
}

}  // namespace pondra

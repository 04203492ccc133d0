/*
 * Places a label on a ray from an anchor point, so that its near side rather than its middle keeps
 * the wanted offset. The distance to the middle is the offset, the symbol's radius if the offset
 * counts from its edge, and half the label's extent along the ray. For text that follows the
 * graticule, the ray is first expressed in the text's own axes.
 */
#include "positions/point/ray_placement.h"

#include <algorithm>
#include <cmath>

#include "engine/run/callbacks.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "layout/measures/label_size.h"
#include "model/features/feature.h"
#include "model/style/placement_properties.h"
#include "model/style/symbol_properties.h"

namespace pondra {
namespace {

/// The length of the chord through the middle of the label. `direction` is given along and across horizontal text.
double LabelExtentAlongRay(const LabelSize& size, OrientationMode orientation, Point2D direction) {
  const double width = size.fullWidth;
  // Grows by the larger overhang at `top` or `bottom`, and never shrinks.
  const double height = size.fullHeight + std::max({size.top, -size.bottom, 0.0});
  if (orientation == OrientationMode::AcrossOwnAngle) return height;
  if (orientation != OrientationMode::Horizontal) return width;

  // Both axes are settled first, as the division below needs two components other than zero.
  if (direction.x == 0.0) return height;
  if (direction.y == 0.0) return width;
  // The ray leaves through whichever side it meets first. Width 40, height 10 and direction (0.6,
  // 0.8) give the smaller of 12.5 and 66.7.
  return std::min(height / std::abs(direction.y), width / std::abs(direction.x));
}

}  // namespace

Point2D NormaliseVector(Point2D vector) {
  const double length = VectorLength(vector);
  return length == 0.0 ? Point2D{1.0, 0.0} : Point2D{vector.x / length, vector.y / length};
}

// `direction` must be a unit vector, or the distances along it are scaled.
void SetPointLabelReferencePoint(Eng& eng, OutlineCase boxCase, int ilab, int ipos, Point2D anchor, double offset,
                                 Point2D direction) {
  const RawLabel& label = LabelObject(eng, ilab);
  const LabelPlacementProperties& properties = *label.properties();
  double distance = offset;
  if (properties.offset.mode == OffsetMode::FromSymbolEdge) distance += label.GetFeature()->symbol()->GetRadius();

  Point2D directionInText = direction;
  if (IsAlignedToGraticule(eng, ilab)) {
    // The graticule is read where the label would begin, since its extent is not known until this
    // direction is.
    const Point2D parallel = NormaliseVector(GraticuleDirection(eng, anchor + direction * distance));
    directionInText = {Dot(parallel, direction), Cross(parallel, direction)};
  }

  const LabelSize size = GetLabelSizeAtPosition(eng, ilab, 0, boxCase);
  // Offset 2, radius 3 and an extent of 12.5 put the middle at 11.25.
  distance += LabelExtentAlongRay(size, properties.orientationMode, directionInText) / 2.0;
  label.Position(ipos).cnt = anchor + direction * distance;
}

bool IsAlignedToGraticule(const Eng& eng, int ilab) {
  const LabelPlacementProperties& properties = *Lab_Properties(eng, ilab);
  return properties.IsHorizontalPlacement() && properties.graticuleAlignment != GraticuleAlignment::None;
}

}  // namespace pondra

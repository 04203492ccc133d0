/*
 * Decides how labels of points are placed and how that changes on a mirrored map. The typed code
 * is kept as an integer in the shared placementCode and read back through code(), so the stages
 * and this class see one value.
 */
#include "model/style/point_placement_properties.h"

namespace pondra {
namespace {

using enum PointPlacementCode;

// Codes that favour neither side, such as Around and Centred, come back unchanged.
PointPlacementCode MirrorImage(PointPlacementCode code) {
  switch (code) {
    case Left:
      return Right;
    case Right:
      return Left;
    case UpperLeft:
      return UpperRight;
    case UpperRight:
      return UpperLeft;
    case LowerLeft:
      return LowerRight;
    case LowerRight:
      return LowerLeft;
    default:
      return code;
  }
}

}  // namespace

PointLabelPlacementProperties::PointLabelPlacementProperties(Eng& eng)
    : pondra::LabelPlacementProperties(eng, PlacementType::Point) {
  SetPlacementCode(Around);
}

PointPlacementCode PointLabelPlacementProperties::SetPlacementCode(PointPlacementCode newCode) {
  placementCode = static_cast<int32_t>(newCode);
  return newCode;
}

bool PointLabelPlacementProperties::IsOffsetPlacement() const { return code() != Centred; }

// Code and zones must change together, or they would point to opposite sides.
void PointLabelPlacementProperties::MirrorPlacement() {
  SetPlacementCode(MirrorImage(code()));
  MirrorZones();
}

bool PointLabelPlacementProperties::AllowsOverlapDeletion() const { return false; }

bool PointLabelPlacementProperties::IsHorizontalPlacement() const {
  return orientationMode == OrientationMode::Horizontal;
}

}  // namespace pondra

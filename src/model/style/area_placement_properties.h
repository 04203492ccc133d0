#pragma once

#include <vector>

#include "model/style/placement_properties.h"

namespace pondra {

using PondraEngine::AreaAnchorMode;
using PondraEngine::AreaMode;
using PondraEngine::AreaPlacementCode;
using PondraEngine::AreaPosition;

/// How the labels of a class of areas are placed: at first horizontally, inside.
class AreaLabelPlacementProperties final : public LabelPlacementProperties,
                                           public virtual PondraEngine::AreaLabelPlacementProperties {
 public:
  explicit AreaLabelPlacementProperties(Eng& eng);

  AreaPlacementCode SetPlacementCode(AreaPlacementCode newCode) override;
  AreaMode SetAreaMode(AreaMode mode) override { return areaMode = mode; }
  bool IsType6() const override { return placementType == PlacementType::SpecialArea; }
  bool SetType6(bool on) override;
  bool SetForceHorizontal(bool on) override { return forceHorizontal = on; }
  bool SetAllowOverrun(bool on) override { return allowOverrun = on; }
  void SetPositionRanks(std::span<const int32_t> ranks) override;
  void SetDirectionRanks(std::span<const int32_t> ranks) override;
  AreaAnchorMode SetClipMode(AreaAnchorMode mode) override { return clipMode = mode; }
  double SetAreaDistance(double distance) override { return areaDistance = distance; }

  void Transform(const MapTransform& transform) override;
  bool IsOffsetPlacement() const override;
  void MirrorPlacement() override;
  bool AllowsOverlapDeletion() const override;
  bool IsHorizontalPlacement() const override;

  AreaPlacementCode code() const { return AreaPlacementCode{placementCode}; }

  bool forceHorizontal = false;  ///< Horizontal text comes before straight or curved text.
  bool allowOverrun = false;     ///< With a maximum overrun, the label may shift out of the area on one side.
  std::vector<AreaPosition> positionOrder;  ///< The fixed positions, best first; empty for a free placement.
  double areaDistance = 0.0;                ///< The spacing of labels that repeat along a boundary.
  AreaAnchorMode clipMode = AreaAnchorMode::Centroid;
  AreaMode areaMode = AreaMode::Regular;
};

inline const AreaLabelPlacementProperties* LabelPlacementProperties::AsArea() const {
  return m_featureType == PlacementType::Area ? static_cast<const AreaLabelPlacementProperties*>(this) : nullptr;
}

inline AreaLabelPlacementProperties* LabelPlacementProperties::AsArea() {
  return m_featureType == PlacementType::Area ? static_cast<AreaLabelPlacementProperties*>(this) : nullptr;
}

}  // namespace pondra

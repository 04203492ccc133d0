#pragma once

#include "model/style/placement_properties.h"

namespace pondra {

using PondraEngine::PointPlacementCode;

/// How the labels of a class of points are placed: at first anywhere around the symbol.
class PointLabelPlacementProperties final : public LabelPlacementProperties,
                                            public virtual PondraEngine::PointLabelPlacementProperties {
 public:
  explicit PointLabelPlacementProperties(Eng& eng);

  PointPlacementCode SetPlacementCode(PointPlacementCode newCode) override;
  bool SetShiftAllowed(bool on) override { return shiftAllowed = on; }
  double SetLabelDistance(double angle) override { return labelDistance = angle; }

  bool IsOffsetPlacement() const override;
  void MirrorPlacement() override;
  bool AllowsOverlapDeletion() const override;
  bool IsHorizontalPlacement() const override;

  PointPlacementCode code() const { return PointPlacementCode{placementCode}; }

  bool shiftAllowed = false;   ///< A label at a fixed place may move by up to half a character.
  double labelDistance = 0.0;  ///< An angle in radians that is added to each label's own; never scaled.
};

inline const PointLabelPlacementProperties* LabelPlacementProperties::AsPoint() const {
  return m_featureType == PlacementType::Point ? static_cast<const PointLabelPlacementProperties*>(this) : nullptr;
}

inline PointLabelPlacementProperties* LabelPlacementProperties::AsPoint() {
  return m_featureType == PlacementType::Point ? static_cast<PointLabelPlacementProperties*>(this) : nullptr;
}

}  // namespace pondra

#pragma once

#include "model/features/feature.h"

namespace pondra {

class PointSymbol;

/// A feature of one vertex, labelled around its symbol.
class PointFeature final : public Feature, public virtual PondraEngine::PointFeature {
 public:
  PointFeature(Eng& eng, double x, double y);

  Point2D position() const { return geometry().Vertex(0); }

  /// Only for a feature of a table, which is sure to have one.
  const PointSymbol& pointSymbol() const;

  /// The radius of a circle, and half the diagonal of any other symbol.
  double GetSymbolRadius() const override;

  Point2D NearestPoint(Point2D, const LabelPlacementProperties*) const override { return position(); }
};

/// `feature` as a point; null when it is none.
inline const PointFeature* AsPoint(const Feature& feature) {
  return feature.type() == FeatureType::Point ? static_cast<const PointFeature*>(&feature) : nullptr;
}

/// The shape code of the symbol of feature `iftr` as the host gave it, so possibly outside 1..16; 0 for lines and
/// areas.
int32_t GetPointFeatureSymbolCode(const Eng& eng, int iftr);

}  // namespace pondra

/*
 * Makes a point feature from one coordinate pair and reads the size and shape of its symbol.
 */
#include "model/features/point_feature.h"

#include <array>

#include "model/features/feature_tables.h"
#include "model/style/symbol_properties.h"

namespace pondra {

PointFeature::PointFeature(Eng& eng, double x, double y)
    : pondra::Feature(eng, FeatureType::Point, Path::FromPointVector(std::array{Point2D{x, y}})) {}

const PointSymbol& PointFeature::pointSymbol() const { return *symbol()->AsPoint(); }

// Goes through pointSymbol, so it needs a feature whose symbol is set and is a point symbol.
double PointFeature::GetSymbolRadius() const { return pointSymbol().PointSymbolRadius(); }

int32_t GetPointFeatureSymbolCode(const Eng& eng, int iftr) {
  const PointFeature* point = AsPoint(FeatureObject(eng, iftr));
  return point ? static_cast<int32_t>(point->pointSymbol().code()) : 0;
}

}  // namespace pondra

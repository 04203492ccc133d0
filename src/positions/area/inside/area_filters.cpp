#include "positions/area/inside/area_filters.h"

#include <algorithm>

#include "geometry/quad.h"
#include "model/features/area_queries.h"
#include "model/features/feature.h"
#include "model/features/feature_tables.h"

namespace pondra {

bool QuadInsideArea(const Eng& eng, int iftr, const Quad& quad) {
  const Envelope& extent = FeatureEnvelope(FeatureObject(eng, iftr));
  return std::ranges::all_of(quad.corners, [&](Point2D corner) {
    return EnvelopeContainsPoint(extent, corner) && IsPointInAreaFeature(eng, iftr, corner);
  });
}

}  // namespace pondra

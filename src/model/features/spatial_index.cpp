/*
 * Finds features whose boxes overlap a given box, and remembers which of them repeat a geometry
 * that was already there.
 */
#include "model/features/spatial_index.h"

#include "engine/engine_options.h"
#include "model/features/feature_order.h"
#include "model/features/feature_tables.h"

namespace pondra {

bool SpatialIndex::GeometryOrder::operator()(const CountedPtr<Path>& a, const CountedPtr<Path>& b) const {
  // Compares the paths and not the handles, so that separate but equal paths count as repeats.
  return PathLess(*a, *b);
}

void SpatialIndex::Insert(const Feature& feature) {
  m_root.Insert(FeatureEnvelopeWithSymbolSize(feature), feature.number());
  if (!m_geometries.insert(feature.GetGeometryHandle()).second) m_repeats.insert(feature.number());
}

void SpatialIndex::QueryExcludingFeature(const Envelope& box, std::vector<int>& found, int iftr) const {
  Query(box, found);
  // If 4 and 9 have the same geometry and 4 came first, excluding 4 removes it, but excluding 9
  // leaves 9 in.
  if (!m_repeats.contains(iftr)) std::erase(found, iftr);
}

const SpatialIndex& BuildLineSpatialIndex(const Eng& eng) {
  FeatureTables& tables = eng.featureTables();
  // An existing index is returned as it is, without lines added since.
  if (!tables.m_lineSpatialIndex) {
    auto index = std::make_unique<SpatialIndex>(eng.options().m_mapBounds);
    for (const Feature* feature : tables.m_placementFtrTable->features()) {
      if (feature->type() == FeatureType::Line) index->Insert(*feature);
    }
    tables.m_lineSpatialIndex = std::move(index);
  }
  return *tables.m_lineSpatialIndex;
}

}  // namespace pondra

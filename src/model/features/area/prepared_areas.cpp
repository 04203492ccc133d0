#include "model/features/area/prepared_areas.h"

#include "model/features/area/area_feature.h"
#include "model/features/feature_tables.h"

namespace pondra {

void PrepareAreaFeatureSlot(Eng& eng, int iftr, int slot) {
  PreparedAreas& prepared = eng.preparedAreas();
  const int current = slot == 0 ? 0 : 1;
  prepared.m_areaRotated = current;
  if (prepared.m_preparedAreaFtrs[current] == iftr) return;
  if (iftr == 0) {
    prepared.m_preparedAreaFtrs = {};
    return;
  }

  const Feature& area = FeatureObject(eng, iftr);
  AreaStripIndex& index = prepared.m_indexes[current];
  index.Build(area.geometry(), area.holes(), FeatureEnvelope(area));
  prepared.m_preparedAreaFtrs[current] = iftr;
}

void OffsetAreaFeatureGeometry(Eng& eng, int iftr, double distance) {
  if (distance == 0.0) return;
  eng.preparedAreas().m_spareFtrGeometry =
      MakeCounted<Path>(BuildOffsetFeatureRing(FeatureObject(eng, iftr), distance));
}

void SwapFeatureGeometry(Eng& eng, int iftr) {
  CountedPtr<Path>& spare = eng.preparedAreas().m_spareFtrGeometry;
  if (!spare) return;
  Feature& feature = FeatureObject(eng, iftr);
  feature.ShareGeometry(std::exchange(spare, feature.GetGeometryHandle()));
}

}  // namespace pondra

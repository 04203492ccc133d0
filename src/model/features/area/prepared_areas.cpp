#include "model/features/area/prepared_areas.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/run/run_state.h"
#include "model/features/area/area_feature.h"
#include "model/features/feature_tables.h"
#include "support/bit_key.h"

namespace pondra {
namespace {

/// What tells areas apart at a glance: the sizes of their rings and their extent. The rings themselves are compared
/// only with those of an index kept under the same glance.
RingsProbe<5> ProbeOf(const Feature& area) {
  const Envelope& extent = FeatureEnvelope(area);
  return {.glance = {static_cast<uint64_t>(area.geometry().count()) | static_cast<uint64_t>(area.holes().size()) << 32,
                     Bits(extent.xmin), Bits(extent.ymin), Bits(extent.xmax), Bits(extent.ymax)},
          .area = &area};
}

/// Whether the index answers as the rings themselves do: it takes the rings to close, and an area without width or
/// height to contain nothing.
bool IsIndexExactFor(const Feature& area) {
  const Envelope& extent = FeatureEnvelope(area);
  const auto closes = [](const auto& ring) { return ring.Size() >= 2 && ring.First() == ring.Last(); };
  return extent.xmin < extent.xmax && extent.ymin < extent.ymax && area.geometry().IsClosed() &&
         std::ranges::all_of(area.holes(), closes);
}

}  // namespace

size_t KeptAreaIndexBytes::operator()(const KeptAreaIndex& kept) const {
  return sizeof(KeptRings) + sizeof(AreaStripIndex) + kept.key.rings.HeldBytes() + kept.value.HeldBytes();
}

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
  prepared.m_preparedAreaFtrs[current] = iftr;
  const Shortcuts shortcuts = RunShortcuts(eng);
  const RingsProbe<5> probe = ProbeOf(area);
  if (const AreaStripIndex* const kept = prepared.m_keptIndexes.Find(probe, shortcuts)) {
    index = *kept;
    return;
  }
  index.Build(area.geometry(), area.holes(), FeatureEnvelope(area));
  // An index is kept only once its area is asked for a second time, so that an area prepared once costs no copy.
  if (prepared.m_keptIndexes.AskedBefore(probe, shortcuts)) {
    prepared.m_keptIndexes.Keep({.glance = probe.glance, .rings = KeptRings(area)}, index, shortcuts);
  }
}

LentAreaIndex::LentAreaIndex(Eng& eng, int iftr)
    : m_prepared(eng.preparedAreas()), m_savedFtrs(m_prepared.m_preparedAreaFtrs) {
  m_prepared.m_preparedAreaFtrs = {};
  const Feature& area = FeatureObject(eng, iftr);
  if (!IsIndexExactFor(area)) return;
  // The first ask keeps the rings alone, so that rings tested only once cost no index.
  const Shortcuts shortcuts = RunShortcuts(eng);
  std::optional<AreaStripIndex>* lent = m_prepared.m_lentIndexes.Find(AreaRingsProbe{&area}, shortcuts);
  if (!lent) {
    m_prepared.m_lentIndexes.Keep(KeptRings(area), std::nullopt, shortcuts);
    return;
  }
  // Its tests stand for those of the rings themselves, and so count the points of the edges as those do.
  if (!*lent)
    lent->emplace().Build(area.geometry(), area.holes(), FeatureEnvelope(area), false, EdgePoints::AsRingTest);
  m_lent = &**lent;
  const int slot = m_prepared.m_areaRotated;
  std::swap(m_prepared.m_indexes[slot], *m_lent);
  m_prepared.m_preparedAreaFtrs[slot] = iftr;
}

LentAreaIndex::~LentAreaIndex() {
  if (m_lent) std::swap(m_prepared.m_indexes[m_prepared.m_areaRotated], *m_lent);
  m_prepared.m_preparedAreaFtrs = m_savedFtrs;
}

void OffsetAreaFeatureGeometry(Eng& eng, int iftr, double distance) {
  if (distance == 0.0) return;
  eng.preparedAreas().m_spareFtrGeometry =
      MakeCounted<Path>(BuildOffsetFeatureRing(FeatureObject(eng, iftr), distance, RunShortcuts(eng)));
}

void SwapFeatureGeometry(Eng& eng, int iftr) {
  CountedPtr<Path>& spare = eng.preparedAreas().m_spareFtrGeometry;
  if (!spare) return;
  Feature& feature = FeatureObject(eng, iftr);
  feature.ShareGeometry(std::exchange(spare, feature.GetGeometryHandle()));
}

}  // namespace pondra

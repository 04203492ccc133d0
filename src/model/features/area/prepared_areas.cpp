#include "model/features/area/prepared_areas.h"

#include <algorithm>
#include <bit>

#include "model/features/area/area_feature.h"
#include "model/features/feature_tables.h"

namespace pondra {
namespace {

/// The indexes kept take no more bytes than this; a new one takes the place of the oldest. A search round an area
/// prepares it at each of the offsets that it tries in turn.
constexpr size_t c_keptIndexBytes = size_t{16} << 20;

uint64_t Bits(double value) { return std::bit_cast<uint64_t>(value); }

/// A hash of 128 bits of coordinates, in two lanes. Two sets of rings that differ are all but certain never to share
/// one.
class RingHash {
 public:
  void Add(double value) {
    uint64_t& lane = m_lanes[m_next++ & 1];
    lane = (lane ^ Bits(value)) * c_multiplier;
  }
  std::array<uint64_t, 2> Result() const { return {Finish(m_lanes[0] ^ m_next), Finish(m_lanes[1])}; }

 private:
  static constexpr uint64_t c_multiplier = 0x9e3779b97f4a7c15 | 1;
  static uint64_t Finish(uint64_t hash) {
    hash ^= hash >> 31;
    hash *= 0x94d049bb133111eb;
    return hash ^ (hash >> 29);
  }
  std::array<uint64_t, 2> m_lanes{0x243f6a8885a308d3, 0x13198a2e03707344};
  uint64_t m_next = 0;
};

/// All that `AreaStripIndex::Build` reads of an area.
std::array<uint64_t, 8> IndexKey(const Feature& area) {
  RingHash outer;
  for (const double x : area.geometry().x()) outer.Add(x);
  for (const double y : area.geometry().y()) outer.Add(y);
  RingHash holes;
  for (const Polyline& hole : area.holes()) {
    holes.Add(static_cast<double>(hole.Size()));
    for (const Point2D point : hole) {
      holes.Add(point.x);
      holes.Add(point.y);
    }
  }
  const std::array<uint64_t, 2> ofOuter = outer.Result();
  const std::array<uint64_t, 2> ofHoles = holes.Result();
  const Envelope& extent = FeatureEnvelope(area);
  return {ofOuter[0] ^ static_cast<uint64_t>(area.geometry().count()),
          ofOuter[1],
          ofHoles[0],
          ofHoles[1],
          Bits(extent.xmin),
          Bits(extent.ymin),
          Bits(extent.xmax),
          Bits(extent.ymax)};
}

}  // namespace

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
  const std::array<uint64_t, 8> key = IndexKey(area);
  auto& kept = prepared.m_keptIndexes;
  const auto found = std::ranges::find(kept, key, [](const auto& entry) { return entry.first; });
  if (found != kept.end()) {
    index = found->second;
  } else {
    index.Build(area.geometry(), area.holes(), FeatureEnvelope(area));
    kept.emplace_back(key, index);
    prepared.m_keptIndexBytes += kept.back().second.HeldBytes();
    while (prepared.m_keptIndexBytes > c_keptIndexBytes && kept.size() > 1) {
      prepared.m_keptIndexBytes -= kept.front().second.HeldBytes();
      kept.pop_front();
    }
  }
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

#pragma once

#include <cstdint>
#include <span>

#include "engine/store/features/feature_store.h"
#include "engine/store/number_range.h"

// The features that labels must keep clear of, sorted into groups that lie one behind the other in the group list,
// `m_ftrNeighbours`. They hold until another pass writes that list, the features' group codes or `m_ftrCellTable`.

namespace pondra {

inline int GroupListEntry(const Eng& eng, int position) { return eng.featureStore().m_ftrNeighbours[position]; }

inline void SetGroupListEntry(Eng& eng, int position, int iftr) {
  eng.featureStore().m_ftrNeighbours.GrowTo(position) = iftr;
}

/// The `count` entries behind position `base`. The view is good until the list grows.
inline std::span<const int32_t> GroupListEntries(const Eng& eng, int32_t base, int32_t count) {
  if (count == 0) return {};
  return std::span(eng.featureStore().m_ftrNeighbours).subspan(base, count);
}
inline std::span<int32_t> GroupListEntries(Eng& eng, int32_t base, int32_t count) {
  if (count == 0) return {};
  return std::span(eng.featureStore().m_ftrNeighbours).subspan(base, count);
}

/// Makes the features for which `belongs` holds, in the order of their numbers, the entries behind position `base`, and
/// returns how many they are.
template <class Predicate>
int32_t FillGroup(Eng& eng, int32_t base, Predicate belongs) {
  eng.featureStore().m_numNeighbours = base;
  int32_t count = 0;
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    if (belongs(iftr)) SetGroupListEntry(eng, base + ++count, iftr);
  }
  return count;
}

/// Group 1: the features that no label may cover.
void BuildBarrierGroup(Eng& eng);

/// Group 2: the points that have a weight. More than ten are sorted into vertical slices of the map.
void CollectPointObstacles(Eng& eng);

/// Group 3: the features of kind `AreaAsPoint` that have a weight.
void CollectAreaPointObstacles(Eng& eng);

/// All three, in that order. Each is built behind the ones before it.
void BuildObstacleGroups(Eng& eng);

/// The positions of the group list that hold every point obstacle whose symbol may reach between `xLow` and `xHigh`.
NumberRange PointObstacleRange(const Eng& eng, double xLow, double xHigh);

}  // namespace pondra

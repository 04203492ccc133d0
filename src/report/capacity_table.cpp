/*
 * Keeps the highest use of a store, capped at its limit, and marks when the limit was exceeded.
 */
#include "report/capacity_table.h"

#include <algorithm>

#include "engine/eng.h"

namespace pondra {

void RecordCapacityUse(Eng& eng, CapacityItem item, int32_t value) {
  CapacityEntry& entry = eng.capacityTable()[item];
  entry.use = std::max(entry.use, value);
  // Reaching the limit is no hit: with a limit of 100, 100 passes and 101 sets `hit`.
  if (entry.use <= entry.limit) return;
  entry.hit = true;
  entry.use = entry.limit;
}

}  // namespace pondra

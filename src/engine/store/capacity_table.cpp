/*
 * Keeps the largest use of each store against its limit. A hit is never taken back here, and the
 * recorded use ends at the limit at most.
 */
#include "engine/store/capacity_table.h"

#include <algorithm>

#include "engine/eng.h"
#include "engine/run/run_state.h"

namespace pondra {
namespace {

/// What the three columns of the report can show.
constexpr int32_t c_maxEvents = 999;

void NoteLimitHit(CapacityEntry& entry) {
  entry.hit = true;
  entry.use = entry.limit;
}

}  // namespace

void RecordCapacityUse(Eng& eng, CapacityItem item, int32_t value) {
  CapacityEntry& entry = eng.capacityTable()[item];
  entry.use = std::max(entry.use, value);
  // Reaching the limit is no hit: with a limit of 100, a use of 100 passes, while 120 is stored as
  // 100 and marked.
  if (entry.use > entry.limit) NoteLimitHit(entry);
}

void CountCapacityEvent(Eng& eng, CapacityItem item) {
  int32_t& events = eng.capacityTable()[item].events;
  events = std::min(events + 1, c_maxEvents);
}

void MarkCapacityLimitHit(Eng& eng, CapacityItem item) {
  SetEngineErrorCode(eng, static_cast<int32_t>(item));
  NoteLimitHit(eng.capacityTable()[item]);
}

}  // namespace pondra

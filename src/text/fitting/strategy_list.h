#pragma once

#include <vector>

#include "model/api/placement_properties.h"
#include "support/counted_ptr.h"

namespace pondra {

class StrategyApply;

/// The ways of making the labels of a class fit, in the order in which they are tried. Copies share the strategies.
struct StrategyList {
  std::vector<CountedPtr<StrategyApply>> steps;
  bool strategyLadderOff = false;  ///< The priorities were 1, 2, 3, 4, 5 or all equal: the host asks for no order.
};

/// Fills `list` with the strategies for labels of placement type `type`, sorted by their priorities.
void BuildStrategyList(StrategyList& list, const PondraEngine::StrategyPriorities& priorities,
                       PondraEngine::PlacementType type);

}  // namespace pondra

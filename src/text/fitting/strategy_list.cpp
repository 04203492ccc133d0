/*
 * Turns the priorities of a class into the ordered list of strategies that its labels go through,
 * and answers questions about that order. The list is rebuilt as a whole, and the two queries read
 * only the finished steps.
 */
#include "text/fitting/strategy_list.h"

#include <algorithm>
#include <array>

#include "model/labels/raw_label.h"
#include "model/style/placement_properties.h"
#include "text/fitting/strategies.h"

namespace pondra {
namespace {

constexpr PondraEngine::StrategyPriorities c_defaultPriorities{1, 2, 3, 4, 5};

}  // namespace

void BuildStrategyList(StrategyList& list, const PondraEngine::StrategyPriorities& priorities, PlacementType type) {
  const bool allEqual = std::ranges::min(priorities) == std::ranges::max(priorities);
  // The ladder is switched off both for the default order and when the priorities rank nothing.
  list.strategyLadderOff = priorities == c_defaultPriorities || allEqual;

  std::array kinds{StrategyKind::Stacking, StrategyKind::Overrun, StrategyKind::Compression, StrategyKind::Reduction,
                   StrategyKind::Abbreviation};
  // Each kind's value indexes its priority: {2, 1, 1, 3, 3} gives Overrun, Compression, Stacking,
  // Reduction, Abbreviation.
  std::ranges::stable_sort(kinds, {}, [&](StrategyKind kind) { return priorities[static_cast<size_t>(kind)]; });
  list.steps.clear();
  for (const StrategyKind kind : kinds) AppendStrategies(list, kind, type);
}

bool IsLeadingStacking(const StrategyList& list) {
  return !list.steps.empty() && list.steps.front()->GetKind() == StrategyKind::Stacking;
}

std::vector<StrategyKind> CollectStrategyKinds(const RawLabel& label) {
  std::vector<StrategyKind> kinds;
  for (const CountedPtr<StrategyApply>& strategy : label.properties()->strategies.steps) {
    // One kind may have appended several strategies, so repeats are skipped.
    if (std::ranges::find(kinds, strategy->GetKind()) == kinds.end()) kinds.push_back(strategy->GetKind());
  }
  return kinds;
}

}  // namespace pondra

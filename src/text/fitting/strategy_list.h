#pragma once

#include <vector>

#include "model/api/placement_properties.h"
#include "model/style/strategy_order.h"

namespace pondra {

class RawLabel;

/// Fills `list` with the strategies for labels of placement type `type`, sorted by their priorities. Equal
/// ones keep the order of `StrategyKind`. What it held before is dropped.
void BuildStrategyList(StrategyList& list, const PondraEngine::StrategyPriorities& priorities,
                       PondraEngine::PlacementType type);

/// Whether stacking comes first, so that the labels are stacked from the start.
bool IsLeadingStacking(const StrategyList& list);

/// The kinds of strategy of the label's class, each once, in the order in which they are tried.
std::vector<StrategyKind> CollectStrategyKinds(const RawLabel& label);

}  // namespace pondra

#pragma once

#include <vector>

#include "model/api/placement_properties.h"
#include "support/counted_ptr.h"

namespace pondra {

class RawLabel;
class StrategyApply;

/// A way of making a label fit. The value is its place in `StrategyPriorities`.
enum class StrategyKind : int32_t { Stacking = 0, Overrun = 1, Compression = 2, Reduction = 3, Abbreviation = 4 };

/// The ways of making the labels of a class fit, in the order in which they are tried. Copies share the strategies.
struct StrategyList {
  std::vector<CountedPtr<StrategyApply>> steps;
  bool strategyLadderOff = false;  ///< The priorities were 1, 2, 3, 4, 5 or all equal: the host asks for no order.
};

/// Fills `list` with the strategies for labels of placement type `type`, sorted by their priorities. Equal
/// ones keep the order of `StrategyKind`. What it held before is dropped.
void BuildStrategyList(StrategyList& list, const PondraEngine::StrategyPriorities& priorities,
                       PondraEngine::PlacementType type);

/// Whether stacking comes first, so that the labels are stacked from the start.
bool IsLeadingStacking(const StrategyList& list);

/// The kinds of strategy of the label's class, each once, in the order in which they are tried.
std::vector<StrategyKind> CollectStrategyKinds(const RawLabel& label);

}  // namespace pondra

#pragma once

#include <cstdint>
#include <vector>

#include "support/counted_ptr.h"

namespace pondra {

class StrategyApply;

/// A way of making a label fit. The value is its place in `StrategyPriorities`.
enum class StrategyKind : int32_t { Stacking = 0, Overrun = 1, Compression = 2, Reduction = 3, Abbreviation = 4 };

/// The ways of making the labels of a class fit, in the order in which they are tried. Copies share the strategies.
struct StrategyList {
  std::vector<CountedPtr<StrategyApply>> steps;
  bool strategyLadderOff = false;  ///< The priorities were 1, 2, 3, 4, 5 or all equal: the host asks for no order.
};

}  // namespace pondra

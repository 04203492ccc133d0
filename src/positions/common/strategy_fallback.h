#pragma once

#include <functional>
#include <optional>

#include "positions/common/position_generator.h"
#include "text/fitting/strategies.h"

// Changes a label that has found no position, one step of its fitting strategies at a time. Before the first step the
// generator calls `StartCompressionAndReduction` and `InitLabelStackedFlag`, as far as it lets those apply.

namespace pondra {

/// Takes a step of the first strategy of the label's class that has one, and returns that strategy's place in the list,
/// from 0. Once none has, the label counts as exhausted, and is not stepped again.
std::optional<int> StepLabelStrategies(Eng& eng, int ilab, FittingState& state);

/// The same, whatever `g_useFittingStrategies` says; false when no step is left. May halt.
///
/// With a record, and until that has succeeded once, it first probes whether the strategies so far can make the label
/// fit at all, and passes on to the next one if not. The probe drops the label's positions.
bool TryLabelStrategies(Eng& eng, int ilab, FittingState& state, GenerationRecord* record = nullptr);

/// The loop of the point, line and contour generators: calls `generate` until it answers that the label has enough
/// positions. In between it takes a step, measures the label and loads its work record. False when the strategies are
/// used up or switched off before that.
bool GenerateWithStrategies(Eng& eng, int ilab, const std::function<bool(const FittingState&)>& generate);

enum class FallbackResult {
  Exhausted,  ///< Nothing is left to try.
  Changed,    ///< Generate again.
  FullSize,   ///< Nothing is left, but the label may stand off its feature: it has its full size and text back.
};

/// The step of the area generators: `TryLabelStrategies`, and then compression and reduction whatever the class's list
/// holds. Unless exhausted, the label's work record is loaded again. `FullSize` is the answer as often as it is asked
/// for. The probe may have emptied the label's list in any case: take the number of positions from the list afterwards.
FallbackResult ApplyTrialPositionFallback(Eng& eng, int ilab, FittingState& state, GenerationRecord& record);

}  // namespace pondra

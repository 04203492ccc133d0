#include "text/fitting/strategy_list.h"

namespace pondra {

// There are no strategies to list yet.
void BuildStrategyList(StrategyList&, const PondraEngine::StrategyPriorities&, PondraEngine::PlacementType) {}

}  // namespace pondra

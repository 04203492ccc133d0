#include "engine/run/position_budget.h"

#include <algorithm>
#include <cmath>

#include "engine/eng.h"
#include "engine/labels/label_status.h"
#include "engine/run/run_state.h"
#include "engine/store/label_store.h"
#include "support/numeric.h"

namespace pondra {
namespace {

/// The later stages make positions for a few labels only, so each of those may have more than its share.
int QuotaFactor(ProcessNumber process) {
  if (process <= ProcessNumber::TrialPositions) return 1;
  return process <= ProcessNumber::OptimumPositions ? 2 : 3;
}

}  // namespace

int32_t TrialPositionAllowance(const Eng& eng, int ilab) {
  const int32_t active = ActiveLabelCount(eng);
  if (active == 0) return 0;
  const PositionBudget& budget = eng.positionBudget();
  const double quota = std::trunc(budget.m_numTrlPsnsMax / active);
  const int laterLabels = std::max(LabelCount(eng) - ilab, 0);
  const double unclaimed = budget.m_numTrlPsnsMax - budget.m_numTrlPsnsUsed - laterLabels * quota;
  return TruncateToInt(std::max(unclaimed, QuotaFactor(CurrentProcess(eng)) * quota));
}

void AddUsedTrialPositions(Eng& eng, double count) { eng.positionBudget().m_numTrlPsnsUsed += count; }

}  // namespace pondra

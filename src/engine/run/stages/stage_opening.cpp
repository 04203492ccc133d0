/*
 * Gives placement steps a clean start for their change bookkeeping, by a single call or by a
 * scope.
 */
#include "engine/run/stages/stage_opening.h"

#include "engine/run/change_tracking.h"
#include "engine/store/label_store.h"
#include "engine/store/run_statistics.h"

namespace pondra {
namespace {

void ForgetChanges(Eng& eng) {
  eng.labelStore().m_chosenPsnChanges = 0;
  eng.changeTracking().m_wholeMapChanged = false;
}

}  // namespace

void OpenStage(Eng& eng) {
  ResetRunStatistics(eng, c_firstStepStatistic, c_lastStepStatistic, 0);
  ForgetChanges(eng);
}

UntrackedPass::UntrackedPass(Eng& eng, int slot) : m_eng(eng), m_slot(slot) { ForgetChanges(eng); }

// Runs on every way out of the scope, early returns included, so tracking can't stay on.
UntrackedPass::~UntrackedPass() { EndPassChangeTracking(m_eng, m_slot, PassTracking::Off); }

}  // namespace pondra

/*
 * Brackets a pass: the constructor zeroes the change count, and the destructor reads it for
 * `*done` before tracking ends. `done` must outlive the guard.
 */
#include "positions/filter/filter_pass_guard.h"

#include "engine/store/label_store.h"

namespace pondra {

FilterPassGuard::FilterPassGuard(Eng& eng, int slot, PassTracking tracking, bool* done)
    : m_eng(eng), m_slot(slot), m_tracking(tracking), m_done(done) {
  eng.labelStore().m_chosenPsnChanges = 0;
  BeginPassChangeTracking(eng, slot, tracking);
  if (done) *done = false;
}

FilterPassGuard::~FilterPassGuard() {
  if (m_done) *m_done = m_slot > 0 && m_eng.labelStore().m_chosenPsnChanges == 0;
  EndPassChangeTracking(m_eng, m_slot, m_tracking);
}

}  // namespace pondra

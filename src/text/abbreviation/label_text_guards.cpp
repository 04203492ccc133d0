/*
 * Ends the scopes in which a label is abbreviated, by resetting its text from the destructors.
 */
#include "text/abbreviation/label_text_guards.h"

#include <utility>

#include "engine/eng.h"
#include "text/abbreviation/abbreviation_state.h"

namespace pondra {

LabelTextGuard::~LabelTextGuard() {
  if (m_armed) ResetLabelText(m_eng, m_ilab);
}

AbbreviationFreeze::AbbreviationFreeze(Eng& eng, int ilab, bool armed) : m_eng(eng), m_ilab(ilab), m_armed(armed) {
  if (m_armed) m_eng.abbreviation().g_textHoldLabel = ilab;
}

AbbreviationFreeze::~AbbreviationFreeze() {
  // The hold is cleared before the reset runs; if it was cleared earlier, no reset follows.
  if (m_armed && std::exchange(m_eng.abbreviation().g_textHoldLabel, 0) != 0) ResetLabelText(m_eng, m_ilab);
}

}  // namespace pondra

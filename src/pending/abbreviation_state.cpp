/*
 * Keeps label text at its full form: setup, reset and room preparation change nothing, while
 * rebuilding words or resetting a single label throws std::logic_error.
 */
#include "text/abbreviation/abbreviation_state.h"

#include "pending/pending.h"

#include "positions/common/layout/text_parts.h"

namespace pondra {

void SetupAllLabelAbbreviations(Eng&) {}
void PrepareAbbreviationRoom(Eng&) {}
void ResetAllLabelTexts(Eng&) {}

// No text has shorter forms yet.
void RebuildLabelAbbreviation(Eng&, int, int, int) {}
// Position 0 is the one CopyLabelTextWithCharFlags accepts without throwing; the hidden flags are
// dropped, so separator characters stay in the text.
AbbreviatedText GetAbbreviatedLabelText(Eng& eng, int ilab) { return {CopyLabelTextWithCharFlags(eng, ilab, 0).text}; }

void RebuildLabelWords(Eng&, int) { Pending("RebuildLabelWords"); }

void ResetLabelText(Eng&, int) { Pending("ResetLabelText"); }

}  // namespace pondra

#include "text/abbreviation/abbreviation_state.h"

#include "pending/pending.h"

namespace pondra {

void SetupAllLabelAbbreviations(Eng&) {}
void PrepareAbbreviationRoom(Eng&) {}
void ResetAllLabelTexts(Eng&) {}

void RebuildLabelWords(Eng&, int) { Pending("RebuildLabelWords"); }

void ResetLabelText(Eng&, int) { Pending("ResetLabelText"); }

}  // namespace pondra

#include "text/abbreviation/abbreviation_state.h"

namespace pondra {

void SetupAllLabelAbbreviations(Eng&) {}
void PrepareAbbreviationRoom(Eng&) {}
void ResetAllLabelTexts(Eng&) {}

}  // namespace pondra

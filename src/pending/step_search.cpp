/*
 * The search, the abbreviation step and the turn angle throw std::logic_error; the TrialPosition
 * passed by reference is not modified.
 */
#include "positions/street/generate/step_search.h"

#include "pending/pending.h"

namespace pondra {

bool RunStreetStepSearch(Eng&, int, int) { Pending("RunStreetStepSearch"); }
void RaiseAbbreviationForBend(Eng&, int, int, double, TrialPosition&) { Pending("RaiseAbbreviationForBend"); }
void MeasurePositionTurnAngle(Eng&, int, int) { Pending("MeasurePositionTurnAngle"); }

}  // namespace pondra

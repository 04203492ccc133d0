#pragma once

namespace pondra {

class Eng;

/// Forgets the current label and its word count, so that the next use measures it again.
void ForgetMeasuredLabel(Eng& eng);

/// Forgets all that belongs to the label or feature in hand: its measures, abbreviations, prepared areas and paths.
/// Every step of a run does so at both of its ends.
void ResetWorkingState(Eng& eng);

}  // namespace pondra

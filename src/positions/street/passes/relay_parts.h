#pragma once

namespace pondra {

class Eng;

/// Whether some trial position of the label may run past the ends of its street.
bool HasOverrunTrialPosition(const Eng& eng, int ilab);

/// Gives each placed street label that overlaps something one more chance to shift its words apart.
void ShiftStreetLabelParts(Eng& eng);

}  // namespace pondra

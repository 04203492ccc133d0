#pragma once

namespace pondra {

class Eng;

/// Whether some trial position of the label may run past the ends of its street.
bool HasOverrunTrialPosition(const Eng& eng, int ilab);

}  // namespace pondra

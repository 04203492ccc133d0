#pragma once

namespace pondra {

class Eng;

/// Forgets the last load: empties the stores of features and labels, deletes the placement table with all that was
/// built over it, and takes from the labels what the stages left on them. The host's objects stay.
void ResetRunStore(Eng& eng);

/// Frees what only the stages read. The kinds, codes and texts stay, since the results still ask for them.
void FreeRunVectors(Eng& eng);

}  // namespace pondra

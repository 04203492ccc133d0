#pragma once

namespace pondra {

class Eng;

/// The step that ranks the trial positions of every label, and deletes the unprotected labels that have no valid one.
void FILTER_TRIAL_POSITIONS(Eng& eng);

}  // namespace pondra

#pragma once

namespace pondra {

class Eng;

/// The step that weeds out the trial positions that are of no use.
void FILTER_TRIAL_POSITIONS(Eng& eng);

}  // namespace pondra

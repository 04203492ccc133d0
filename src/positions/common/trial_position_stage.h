#pragma once

namespace pondra {

class Eng;

/// The step that makes the trial positions of every label.
void GET_TRIAL_POSITIONS(Eng& eng);

}  // namespace pondra

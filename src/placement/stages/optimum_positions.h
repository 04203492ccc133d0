#pragma once

namespace pondra {

class Eng;

/// The step that chooses a position for every label.
void GET_OPTIMUM_POSITIONS(Eng& eng);

}  // namespace pondra

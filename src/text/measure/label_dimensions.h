#pragma once

namespace pondra {

class Eng;

/// The step that measures every label.
void LABEL_DIMENSIONS(Eng& eng);

}  // namespace pondra

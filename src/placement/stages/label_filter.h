#pragma once

namespace pondra {

class Eng;

/// The step that removes the labels that cannot take part.
void FILTER_LABELS(Eng& eng);

}  // namespace pondra

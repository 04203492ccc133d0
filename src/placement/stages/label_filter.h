#pragma once

namespace pondra {

class Eng;

/// The step that deletes the labels that cannot take part: those without a usable feature or font, and those of
/// features below their class's minimum size. Labels that go along shared boundaries are replaced by pairs.
void FILTER_LABELS(Eng& eng);

}  // namespace pondra

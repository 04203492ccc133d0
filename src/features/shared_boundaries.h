#pragma once

namespace pondra {

class Eng;

/// Adds pairs of labels along the boundaries that areas share, for the areas whose class asks for that, and marks the
/// labels that these replace. May set the engine's error code.
void LabelSharedAreaBoundaries(Eng& eng);

}  // namespace pondra

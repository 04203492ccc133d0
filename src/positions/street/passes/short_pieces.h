#pragma once

namespace pondra {

class Eng;

/// Joins short streets at their junctions, so that together they can carry a label. May set the engine's error code.
void JoinShortStreetPieces(Eng& eng);

}  // namespace pondra

#pragma once

#include <cstdint>

namespace pondra {

class Eng;

/// Joins short streets at their junctions, so that together they can carry a label. May set the engine's error code.
void JoinShortStreetPieces(Eng& eng);

/// How many copies of the label fit along its street, each followed by at least its own width or its least interval,
/// whichever is wider: `m_lastFtrLength` must hold the street's length (`FeatureLength`). 1 when the label has no
/// interval; 0 for a street too short for one copy.
int32_t CountLabelRepetitions(Eng& eng, int ilab);

}  // namespace pondra

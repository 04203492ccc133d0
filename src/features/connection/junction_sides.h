#pragma once

namespace pondra {

class Eng;

/// Rebuilds the connection records of the streets' ends, and links the first labels of pieces that continue one
/// another.
void PairStreetFeaturesAtJunctions(Eng& eng);

}  // namespace pondra

#pragma once

namespace pondra {

class Eng;

/// Appends the trial positions of a street label whose text stands beside its street: those on the first side, then
/// those on the second, where the text is never split. As for text along the street otherwise, except that a text of
/// more than six words is still recorded, without positions.
void GenerateStreetPositionsBeside(Eng& eng, int ilab, bool& recorded);

}  // namespace pondra

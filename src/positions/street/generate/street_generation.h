#pragma once

namespace pondra {

class Eng;

/// Appends the trial positions of a street's label.
void GenerateStreetLabelPositions(Eng& eng, int ilab, bool& recorded);

}  // namespace pondra

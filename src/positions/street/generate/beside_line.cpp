/*
 * Passes labels that stand beside their street to the generator shared with text along it.
 */
#include "positions/street/generate/beside_line.h"

#include "positions/street/generate/street_generator.h"

namespace pondra {

void GenerateStreetPositionsBeside(Eng& eng, int ilab, bool& recorded) {
  GenerateStreetPositions(eng, ilab, StreetSide::Beside, recorded);
}

}  // namespace pondra

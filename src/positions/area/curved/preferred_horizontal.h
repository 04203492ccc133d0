#pragma once

#include "text/fitting/strategies.h"

namespace pondra {

class Eng;

/// Appends level positions for a label whose class allows curved text, along the rows of its area's local grid or along
/// the graticule. With `shift` it keeps only those that it can slide out of the area at one end, onto free ground.
void GenerateCntCrvPreferPositions(Eng& eng, int ilab, int iftr, OverrunStage stage, bool shift);

}  // namespace pondra

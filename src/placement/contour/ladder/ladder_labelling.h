#pragma once

namespace pondra {

class Eng;

/// Places the labels of each slope's contours one above the other, searching for the ladder in `numPasses` passes.
void LabelContoursByLadder(Eng& eng, int numPasses);

}  // namespace pondra

#pragma once

#include "text/measure/box_extents.h"

// Changes to the character cells that a layout has just written into the corner arrays.

namespace pondra {

class Eng;

/// Works out the margins of `mode` and `variant`, and grows every cell on each of its sides by `boxCount` box extents
/// plus `bufferCount` buffer extents. A cell without width counts as running straight up.
void ExpandCharacterQuads(Eng& eng, int ilab, int variant, OutlineCase mode, int boxCount, int bufferCount);

/// Moves the bottom of each drawn character's cell against its glyph's lower extent, and the top against what the glyph
/// has above the text height. So a cell that hugs its glyph comes to reach from the baseline to the text height.
void FitCellsToGlyphExtents(Eng& eng, int ilab, int ipos);

}  // namespace pondra

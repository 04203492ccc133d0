#pragma once

#include "geometry/envelope.h"

// Whether a label's trial positions come near cells of the raster: near what a pass changed, or near a feature whose
// cost changed.

namespace pondra {

class Eng;
struct CellRect;

/// Whether the trial positions of a label come within a quarter of a character of the cells; false when it has none.
/// The character is the current label block's, which the extent of a street label's positions makes its own.
bool LabelPositionsNearCells(Eng& eng, int ilab, const CellRect& cells);

/// The same, once the extent of the positions is known: whether it meets the cells when grown by a quarter of
/// `blockDiagonal`, the diagonal of a label block's width unit and text height.
bool PositionsExtentNearCells(const Eng& eng, const Envelope& positions, double blockDiagonal, const CellRect& cells);

/// The diagonal of the current label block's width unit and text height.
double CurrentBlockDiagonal(const Eng& eng);

/// Whether the trial positions of a label come near what the passes of two slots changed. Always true while the whole
/// map counts as changed.
bool LabelTouchesChangedArea(Eng& eng, int ilab, int slotA, int slotB);

}  // namespace pondra

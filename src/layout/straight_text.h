#pragma once

#include "text/measure/box_extents.h"

// The layouts of text that does not bend. Each fills the corner arrays with the label lying horizontally about the
// position's `cnt`; the caller turns it. The label's work record must be loaded and its block scaled.

namespace pondra {

class Eng;

/// How high a character's cell is, margins aside.
enum class CellHeight { OfGlyph, OfText };

/// Gives each character a cell, in text order, on as many lines as the position has. A separator that vanishes at a
/// break gets none.
void LayCharacterCells(Eng& eng, int ilab, int ipos, CellHeight height);

/// The footprint of a label without a box. It is the cells of its glyphs, except that closely set text on one line
/// takes only half its spacing behind the first character, in every mode but `CharacterBoxes`.
void SelectLabelGeometryBuilder(Eng& eng, int ilab, OutlineCase mode, int ipos);

/// The footprint of a label with a box: the outline of that box. Also sets the box radius.
void BuildBoxedLabelGeometry(Eng& eng, int ilab, OutlineCase mode, int ipos, int variant);

}  // namespace pondra

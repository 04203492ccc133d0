#pragma once

namespace pondra {

class Eng;

/// How the corner arrays are to be read for a label at a position.
enum class FootprintForm {
  Street,     ///< A cell for every character, word by word.
  Curved,     ///< The drawn characters, each at its own angle.
  Box,        ///< The outline of the box.
  PartText,   ///< The drawn characters of a label in part mode.
  SplitText,  ///< The drawn characters of two lines, or of widely spaced text.
  Text,       ///< All cells, those of the spaces too.
};

/// The cells of horizontal text are boxes of whole cells; all others are walked by columns.
enum class CellAxes { Upright, Turned };

/// The label must be the current one.
FootprintForm FootprintFormOf(Eng& eng, int ilab, int ipos);

/// The same for a text that is known not to bend: one of the last four.
FootprintForm StraightFootprintForm(Eng& eng, int ilab, int ipos);

}  // namespace pondra

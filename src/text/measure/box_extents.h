#pragma once

#include <cstdint>

namespace pondra {

class Eng;

/// What a label's shape is wanted for, which decides the margins around its text.
enum class OutlineCase : int8_t {
  CharacterBoxes = 1,  ///< With its box. Every character gets a cell of its own.
  Placing = 2,         ///< With its box; a factor adds the radius of the feature's symbol. For most purposes.
  LabelRaster = 3,     ///< With its box and its buffer, as it stands in the way of other labels.
  Scoring = 4,         ///< With its box and the room that it would like to have free.
  TextOnly = 5,
  Result = 6,      ///< The text only, as the host gets it.
  TurnedArea = 7,  ///< The text only, in an area that has been turned.
  BoxOnly = 8,
};

/// Whether the shape takes in the border and the margin of the label's box.
constexpr bool IncludesLabelBox(OutlineCase outline) {
  return outline <= OutlineCase::Scoring || outline == OutlineCase::BoxOnly;
}

/// The variants of a label's footprint, which are the usual factors below.
inline constexpr int c_plainFootprint = 0;
inline constexpr int c_expandedFootprint = 1;

/// Sets `g_labelBoxExtent`, `bufferExtent` and their sum `g_labelBuffer` for the current label, `ilab`. `factor` says
/// how many times the buffer is taken: 0 for the plain footprint, 1 for the expanded one, or a buffer level.
void GetLabelBoxExtents(Eng& eng, int ilab, OutlineCase outline, int factor);

}  // namespace pondra

#pragma once

#include <cstdint>

namespace pondra {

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

}  // namespace pondra

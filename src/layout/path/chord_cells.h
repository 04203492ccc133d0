#pragma once

#include <optional>

#include "layout/path/path_points.h"
#include "text/measure/characters/character_slots.h"

// The cell of one character of the current label, on a chord of a working path. The corner arrays must have room for
// it.

namespace pondra {

class Eng;
struct CurrentLabelBlock;

/// Sets the fields of the block that the cells and their gaps are made from, for its present size and for a character
/// spacing in percent of its width unit. Every layout on a path begins with this.
void PrepareBlockForLayout(CurrentLabelBlock& block, double charSpacing);

/// A character that is to be laid on a working path.
struct PathCharacter {
  int slot = 0;
  int index = 0;         ///< Its place in the text, from 0.
  int cornerOffset = 0;  ///< The number of corners before its cell.
  double width = 0.0;
  double overrun = 0.0;  ///< How far it may lie beyond the path's ends.
  ChordDirection direction = ChordDirection::Forward;
  /// The character before it in the text, where the caller walks the text anyway; else that is looked up, which costs
  /// a walk from the first character.
  std::optional<CharSlot> before = std::nullopt;
};

/// Lays the character on the chord of its width that starts at `startPercent`, and raises `g_measuredOverrun`. The
/// distance of `g_chordEnd` then tells where it ends. When it does not fit, `g_geometryFailed` is set.
void PlaceCharacterAlongPath(Eng& eng, const PathCharacter& character, double startPercent);

/// Writes the cell of character `index` on the current chord, which runs through the middle of the text's height. The
/// cell is shrunk by the engine's cell scale and side code. One that crosses a strict map border sets
/// `g_geometryFailed` while failures are recorded.
void WriteChordCharacterCell(Eng& eng, int index, int cornerOffset, ChordDirection direction);

void CopyCharacterCell(Eng& eng, int fromOffset, int toOffset);

/// Whether the label's characters in the corner arrays, blanks apart, run the way of the reading angle on the whole.
/// True when there are none.
bool IsTextReadingForward(const Eng& eng, int ilab);

}  // namespace pondra

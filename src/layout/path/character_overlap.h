#pragma once

#include "geometry/quad.h"

// On a tight bend the cells of neighbouring characters cross. That matters only where their glyphs do, so the cells are
// trimmed before they are compared. `sideTrim` is the share of a cell's baseline that goes on either side. The label
// must be the current one, and its cells must be in the corner arrays.

namespace pondra {

class Eng;
struct LabelCharRecord;
struct PathCharacter;

inline constexpr double c_usualSideTrim = 0.1;

/// Whether the top and the bottom of a cell are trimmed too, as they are for the split text of a street.
enum class TrimMode { SidesOnly = 0, OnStreet = 1, OtherStreetForm = 2 };

struct CellTrim {
  TrimMode mode = TrimMode::SidesOnly;
  double sideTrim = 0.0;
  double textHeight = 0.0;
  double symbolWidth = 0.0;  ///< Of the street.
};

/// Whether a cell also gives up the end that the next character is kerned into.
enum class KernedEnd : bool { Keep, Trim };

[[nodiscard]] Quad ShrinkCharacterCell(Quad cell, const LabelCharRecord& character, KernedEnd end,
                                       const CellTrim& trim);

/// Moves a character that was just laid at `startPercent` forwards, until it is clear of the one laid before it, and
/// returns where it starts then. The first character and a space stay, as does any on a straight path. When the path
/// runs out, `g_geometryFailed` is set; a start that is not a number is returned as it is. The place is found to the
/// tolerance, or to the neighbouring percentage where those lie farther apart. A character is `Backward` exactly on the
/// even slots of a street, where its word is laid from the last character to the first.
[[nodiscard]] double ShiftOverlappingCharacter(Eng& eng, int ilab, int ipos, const PathCharacter& character,
                                               double startPercent, double sideTrim = c_usualSideTrim);

/// Whether a character overlaps one of the three before it or, in split text, any other. Never so on a feature of two
/// points, and always when cells are missing.
bool LabelCharactersOverlap(Eng& eng, int ilab, int ipos, double sideTrim = c_usualSideTrim);

}  // namespace pondra

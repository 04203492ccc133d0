#pragma once

#include <cstdint>

#include "engine/paths/chord_cursor.h"
#include "geometry/path/polyline.h"
#include "geometry/quad.h"
#include "support/exact_memo.h"

namespace pondra {

/// A character moved on along its path until clear of its neighbour, with all that the search left behind. A label is
/// laid at the same position again and again, and on a dense line each search lays the character many times.
struct ShiftedCharacter {
  Polyline path;       ///< A copy that shares the points, so that nobody writes them in place while they are kept.
  double start = 0.0;  ///< Where the character starts now, in percent of the path.
  Quad cell;
  PathPlace chordStart;
  PathPlace chordEnd;
  int32_t searchHint = 0;
  bool failed = false;
  double overrun = 0.0;  ///< The largest that its layings measured; minus infinity for none.
};
/// Kept under all that the search reads, the path by the identity of its shared points.
struct ShiftedCharacterMemo : RecentMemo<ShiftedCharacter, 16> {};

}  // namespace pondra

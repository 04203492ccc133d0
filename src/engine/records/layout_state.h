#pragma once

#include <cstdint>

#include "engine/paths/chord_cursor.h"
#include "engine/records/outline_case.h"
#include "geometry/path/polyline.h"
#include "geometry/quad.h"
#include "support/exact_memo.h"

namespace pondra {

/// Where a character stands in its word. A cell at a word's end is shrunk on its outer side only.
enum class CellSide : int8_t { Inner = 0, WordStart = 1, WordEnd = 2 };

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
using ShiftedCharacterMemo = RecentMemo<ShiftedCharacter, 16>;

/// What steers a layout, and what it found.
struct LayoutControl {
  OutlineCase geometryMode = OutlineCase::Placing;  ///< That of the layout in progress, or of the last one.

  bool g_recordGeometryFailure = false;  ///< A text that leaves its path is a failure.
  bool g_geometryFailed = false;
  bool g_expandedFootprint = false;  ///< The corner arrays still hold the plain footprint, ready to be grown.

  double m_placeScale1 = 1.0;  ///< Shrinks the character cells along the baseline.
  double m_placeScale2 = 1.0;  ///< Shrinks them across it.
  CellSide m_cellSideCode = CellSide::Inner;

  double g_maxCharTurn = 0.0;      ///< The sharpest turn between two characters, in degrees.
  double g_measuredOverrun = 0.0;  ///< How far the text runs past an end of its path.

  bool testAreaContainment = false;  ///< A curved area layout tests its cells against the area.
  bool leavesArea = false;           ///< It found one outside.

  Polyline boxOutline;  ///< Kept for its storage: the outline of the last box, about the origin.
  ShiftedCharacterMemo shiftedCharacters;

  /// Back to cells of full size.
  void ResetCellScale() {
    m_placeScale1 = m_placeScale2 = 1.0;
    m_cellSideCode = CellSide::Inner;
  }
};

}  // namespace pondra

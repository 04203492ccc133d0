#pragma once

#include <cstdint>

#include "engine/records/outline_case.h"
#include "geometry/path/polyline.h"
#include "support/held_apart.h"

namespace pondra {

/// Where a character stands in its word. A cell at a word's end is shrunk on its outer side only.
enum class CellSide : int8_t { Inner = 0, WordStart = 1, WordEnd = 2 };

/// The characters lately moved along their paths until clear of their neighbours; see shifted_characters.h.
struct ShiftedCharacterMemo;

/// What steers a layout, and what it found.
struct LayoutControl {
  LayoutControl();
  LayoutControl(const LayoutControl&);
  LayoutControl(LayoutControl&&);
  LayoutControl& operator=(const LayoutControl&);
  LayoutControl& operator=(LayoutControl&&);
  ~LayoutControl();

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
  HeldApart<ShiftedCharacterMemo> shiftedCharacters;

  /// Back to cells of full size.
  void ResetCellScale() {
    m_placeScale1 = m_placeScale2 = 1.0;
    m_cellSideCode = CellSide::Inner;
  }
};

}  // namespace pondra

#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "layout/line_sides.h"
#include "text/measure/box_extents.h"
#include "text/measure/characters/character_slots.h"

// What the layouts of line and area labels on a path have in common. The label's work record is loaded and its block
// scaled.

namespace pondra {

class Eng;
struct PathCharacter;

/// Whether the text has more than one line at the position.
bool HasSplitText(const Eng& eng, int ilab, int ipos);

/// Whether it is the label of a line whose class is one of rivers.
bool IsRiverLineLabel(const Eng& eng, int ilab);

/// `GetLineLabelSideOffset`, but the block stays scaled.
double AnchorShiftInLayout(Eng& eng, int ilab, OutlineCase mode, int ipos);

enum class LayResult {
  Laid,
  Failed,           ///< `g_geometryFailed` is set, here and below.
  FailedAtLineEnd,  ///< At the last character of a line, so that a little less spacing may do.
  LeftArea,         ///< `leavesArea` is set instead.
};

/// Where one line of text is laid.
struct PathLine {
  int slot = 0;
  double startPercent = 0.0;
  double extraGap = 0.0;  ///< Added to the block's `layoutSpacing`, as a length.
};

/// Lays the text of one position into the corner arrays, line by line and in as many passes as it takes. Lines count
/// from 0.
class PathText {
 public:
  struct Rules {
    double overrun = 0.0;        ///< How far a character may lie beyond the ends of its path.
    bool mayShift = false;       ///< The path can bend, so the position's `shiftOvlChrsRqd` is heeded.
    bool measuresTurns = false;  ///< `g_maxCharTurn` is measured, provided that characters are shifted.
    int containingArea = 0;      ///< The feature that every cell must lie in; 0 for none.
  };

  /// Prepares the block for the label's own character spacing.
  PathText(Eng& eng, int ilab, int ipos, const Rules& rules);

  int LineCount() const { return m_numLines; }
  TextSpan Characters(int line) const;

  /// At the label's own spacing.
  double Width(int line) const;

  /// The largest `measure(line)` of all lines, and at least 0.
  template <class Measure>
  double Largest(Measure measure) const {
    double largest = 0.0;
    for (int line = 0; line < m_numLines; ++line) largest = std::max<double>(largest, measure(line));
    return largest;
  }

  /// Lays all lines afresh, each where `placeLine(line)` says, up to the first failure.
  template <class PlaceLine>
  LayResult LayPass(PlaceLine placeLine) {
    BeginPass();
    LayResult result = LayResult::Laid;
    for (int line = 0; line < m_numLines && result == LayResult::Laid; ++line) result = LayLine(line, placeLine(line));
    DropUnwrittenCells();
    return result;
  }

  /// Whether the last pass came out upside down, and the label's class minds.
  bool NeedsReversing() const;

  /// For a text that was laid whole: when no character had to be shifted, later layouts need not try.
  void ForgetNeedlessShifting();

 private:
  void BeginPass();
  LayResult LayLine(int line, const PathLine& place);
  LayResult LayCharacter(const PathCharacter& character, double startPercent, bool endsLine);
  void DropUnwrittenCells();

  Eng& m_eng;
  int m_ilab;
  int m_ipos;
  Rules m_rules;
  LabelCharSlots m_slots;
  /// The characters of each line, found once: a long text of many lines would be walked again for every line.
  std::vector<TextSpan> m_lines;
  int m_numLines;
  bool m_shifts;
  bool m_hasShifted = false;
  int m_numCornersWritten = 0;
};

}  // namespace pondra

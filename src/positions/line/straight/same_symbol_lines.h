#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "geometry/path/coord_arrays.h"
#include "geometry/quad.h"
#include "support/exact_memo.h"

namespace pondra {

class Eng;
class LineCandidate;

/// The last answer of the test below for one label. A label tried again in a form that lays its characters at the
/// very same corners, as stacking a text that has no break does, gets it again: the lines and their symbols stay as
/// they are while the positions of a label are made. Keep one for the tries of one label only.
class SameSymbolCrossing {
 public:
  /// The answer for characters at `quads`, when it is known; never when the shortcuts are bypassed.
  std::optional<bool> Known(int ilab, const std::vector<Quad>& quads, Shortcuts shortcuts);
  /// `touchedGroup` is the group of characters in which one touched a line, or none when the label crosses none. Label
  /// 0 keeps no answer.
  void Keep(int ilab, const std::vector<Quad>& quads, std::optional<size_t> touchedGroup, Shortcuts shortcuts);

  /// Where the test looks first: the characters of the next form lie mostly where those of the last lay, and so does
  /// the line that one of them touched. The answer does not depend on it.
  size_t TouchedGroup() const { return m_touchedGroup; }

 private:
  /// Whether the label crosses, under the bits of its number and of its characters' corners.
  KeyedMemo<BitKey, bool, LastEntries<MemoEntry<bool>, 1>, NoHash> m_crossings;
  size_t m_touchedGroup = 0;  ///< The last group that touched, for any label.
};

/// Whether a character of an address range touches another line with the symbol of its own, to which a reader might
/// take it to belong. False for any other type of label. Lays the candidate out if need be.
bool LabelCrossesSameSymbolLine(Eng& eng, int ilab, LineCandidate& candidate, SameSymbolCrossing& last);

/// The segments of a line in runs of a few, each with the extent of its vertices, so that a box far from a run passes
/// over all its segments at once.
class StrokeRuns {
 public:
  /// The line must outlive this.
  explicit StrokeRuns(CoordArrays line);

  /// Whether a box overlaps the band of `halfWidth` on either side of any segment of the line. A `plain` test builds
  /// and tests the band of every segment.
  bool Touch(const Quad& quad, double halfWidth, bool plain = false) const;

 private:
  static constexpr int c_runLength = 16;  ///< Segments in a run.

  CoordArrays m_line;
  std::vector<Envelope> m_extents;  ///< Of the vertices of each run; NaN where one is not a number.
};

}  // namespace pondra

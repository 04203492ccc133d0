#pragma once

#include <array>
#include <vector>

#include "positions/common/scan_ranges.h"

// The places along its line, and the forms of its text, that a pass goes through for a line label.

namespace pondra {

class Eng;

/// The `zoneId` of a position that does not come from the zone preferences.
inline constexpr int c_unzonedLineZone = 1;

/// The places that are tried when the text is hardly shorter than its line.
inline constexpr std::array c_middlePercents = {50, 48, 52, 46, 54, 44, 56, 42, 58, 40, 60};

/// A stretch of the line, and the whole percentages of the line's length that are tried in it.
struct LineZone {
  int zoneId = c_unzonedLineZone;
  ScanRange percents;
};

struct ZoneSweep {
  /// In the order in which they are tried. None for a line without length, or a font without width.
  std::vector<LineZone> zones;

  /// The label belongs at one place of its line, and each zone is one percentage of the range about that place, the
  /// nearest first. Such a label may leave its line: its chords are not checked, nor the ends of the line.
  bool hasPositionRange = false;

  /// Whether a candidate that covers an end of the line is dropped, which the lowest quality does not test either.
  bool avoidsLineEnds = false;
};

/// The sweep of the current label, `ilab`, along working path 1. A short line and a crowded map get fewer places.
ZoneSweep PlanZoneSweep(const Eng& eng, int ilab);

/// One way of breaking a line label's text.
struct LineTextForm {
  int splitNumber = 0;  ///< 1 for the split text, 0 for the text on one line.
  int splId = 0;        ///< The same, but 0 as long as the label is not stacked.
  int splitId = 0;      ///< Which of the splits of a label in part mode.
};

/// The forms that the label's one split character allows, the split text first; for a label in part mode, its splits,
/// which are built anew.
std::vector<LineTextForm> LineTextForms(Eng& eng, int ilab);

/// The justification numbers that are tried with a `splitNumber` or `splId`: just 1 when that is 0.
ScanRange JustificationsOfSplit(const Eng& eng, int ilab, int split);

}  // namespace pondra

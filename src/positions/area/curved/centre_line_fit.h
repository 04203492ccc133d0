#pragma once

#include <array>
#include <optional>

#include "geometry/parabola.h"
#include "geometry/segment.h"

// Fits the line of a label to a piece of the area's centre line. A `stretch` above 1 makes the label's line that many
// times as wide as the piece, about its middle, for a label that overruns its area.

namespace pondra {

class Eng;

/// A piece of the centre line, between two percentages of its length.
struct PercentPair {
  double from = 0.0;
  double to = 100.0;

  friend bool operator==(const PercentPair&, const PercentPair&) = default;
};

struct CentreLineFit {
  Segment chord;   ///< The ends of the label's line.
  Parabola curve;  ///< In the `ChordFrame`. A constant one stands for the chord itself.

  /// The mean distance of the piece's vertices from the curve, in percent of the centre line's length.
  double quality = 0.0;
};

/// The fits of one label's centre line, by both percentages to the nearest multiple of 5.
struct CentreLineFitCache {
  static constexpr int c_numKeys = 21;

  struct Entry {
    bool done = false;
    std::optional<CentreLineFit> fit;
  };

  void Clear() { entries = {}; }

  std::array<std::array<Entry, c_numKeys>, c_numKeys> entries{};
};

/// Keeps a fit to the present centre line in a position.
void StoreCentreLineFit(Eng& eng, int ilab, int ipos, const CentreLineFit& fit);

/// For a centre line that is level.
CentreLineFit SetStraightCentreLineLabel(Eng& eng, PercentPair piece, double stretch);

/// Of the parabolas through the ends of the piece and a point within 25 percent of its middle, the one that keeps
/// closest to it. Nothing for a piece without an inner vertex.
std::optional<CentreLineFit> FitParabolaThroughPercents(Eng& eng, PercentPair piece, double stretch);

/// The same through the engine's cache, for percentages from 0 to 100. A cached fit keeps the stretch it was made with.
std::optional<CentreLineFit> FitCentreLineCurve(Eng& eng, PercentPair piece, double stretch);

/// Whether `FitCentreLineCurve` would answer from its cache.
bool IsCentreLineFitCached(const Eng& eng, PercentPair piece);

}  // namespace pondra

#pragma once

#include <optional>
#include <span>

#include "geometry/parabola.h"

// Finds a low parabola that stays above a stretch of line. All is in the frame of the stretch's chord: x runs along the
// chord from its start, and y towards the label.

namespace pondra {

/// Tries a lattice of heights at the chord's two ends and at an extreme of the line, and keeps the clear parabola of
/// least area. The farther the line strays from its chord, the finer the lattice.
class ParabolaSearch {
 public:
  /// `samples` are the line's vertices, from (0, 0) to the chord's end, and must outlive the search. `baseCount` is the
  /// number of lattice steps for a moderate bulge.
  ParabolaSearch(std::span<const Point2D> samples, int baseCount) : m_samples(samples), m_baseCount(baseCount) {}

  /// Searches about an extreme on either side of the chord; a later search has to beat the earlier ones. False when no
  /// parabola can be drawn, since the extreme and the ends do not have three different x.
  [[nodiscard]] bool SearchAbout(Point2D extreme);

  /// The chord itself, of area 0, until a candidate has kept clear.
  Parabola Best() const { return m_best.value_or(Parabola{}); }
  double BestArea() const { return m_bestArea; }

 private:
  struct Lattice;

  double ChordLength() const { return m_samples.back().x; }
  Lattice LatticeAbout(Point2D extreme) const;
  void RaiseEnd(Lattice& lattice, int startStep, int middleStep);

  std::span<const Point2D> m_samples;
  int m_baseCount;
  std::optional<Parabola> m_best;
  double m_bestArea = 0.0;
};

}  // namespace pondra

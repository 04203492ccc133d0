#pragma once

#include <optional>
#include <span>

#include "geometry/index/ordered_box_tree.h"
#include "geometry/parabola.h"
#include "support/plain_mode.h"

// Finds a low parabola that stays above a stretch of line. All is in the frame of the stretch's chord: x runs along the
// chord from its start, and y towards the label.

namespace pondra {

/// Tries a lattice of heights at the chord's two ends and at an extreme of the line, and keeps the clear parabola of
/// least area. The farther the line strays from its chord, the finer the lattice.
class ParabolaSearch {
 public:
  /// `samples` are the line's vertices, from (0, 0) to the chord's end, and must outlive the search. `baseCount` is the
  /// number of lattice steps for a moderate bulge. With shortcuts taken, the candidates are tested against a long
  /// stretch through the boxes of runs of its segments.
  ParabolaSearch(std::span<const Point2D> samples, int baseCount, Shortcuts shortcuts = Shortcuts::Take)
      : m_samples(samples), m_baseCount(baseCount), m_shortcuts(shortcuts) {}

  /// Searches about an extreme on either side of the chord; a later search has to beat the earlier ones. False when no
  /// parabola can be drawn, since the extreme and the ends do not have three different x.
  [[nodiscard]] bool SearchAbout(Point2D extreme);

  /// A place where a curve cuts into the line, and how deep under it the line lies there.
  struct Violation {
    double x = 0.0;
    double depth = 0.0;
  };

  /// The first place, in the order of the line's segments, where the curve cuts into the line: a bent curve by at
  /// least the grazing depth, a straight one by any depth. Segments that run backwards are left out.
  std::optional<Violation> FirstViolation(const Parabola& curve);

  /// The chord itself, of area 0, until a candidate has kept clear.
  Parabola Best() const { return m_best.value_or(Parabola{}); }
  double BestArea() const { return m_bestArea; }

 private:
  struct Lattice;

  double ChordLength() const { return m_samples.back().x; }
  Lattice LatticeAbout(Point2D extreme) const;
  void RaiseEnd(Lattice& lattice, int startStep, int middleStep);
  /// The boxes of the segments of a long stretch, made when it is first tested; null for a short one and when the
  /// shortcuts are bypassed.
  const OrderedBoxTree* SegmentBoxes();

  std::span<const Point2D> m_samples;
  int m_baseCount;
  Shortcuts m_shortcuts;
  std::optional<OrderedBoxTree> m_segmentBoxes;  ///< Of the segments, once a long stretch has been tested.
  bool m_unboxed = false;                        ///< A vertex has a coordinate that is no number: no boxes are made.
  std::optional<Parabola> m_best;
  double m_bestArea = 0.0;
};

}  // namespace pondra

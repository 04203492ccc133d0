#pragma once

#include <vector>

#include "support/held_apart.h"

namespace pondra {

/// How sharply one word of a street label bends, in degrees.
struct WordAngles {
  double bend = 0.0;  ///< The sharpest turn of the path under it.
  double layoutTurn = 0.0;
  double overlapTurn = 0.0;  ///< 90 for a word whose characters run into each other.
};

/// The lines on which words were measured lately; see measured_lines.h.
struct MeasuredLineMemo;

/// The bends of the position that was measured last.
struct PartAngles {
  PartAngles();
  PartAngles(const PartAngles&);
  PartAngles(PartAngles&&);
  PartAngles& operator=(const PartAngles&);
  PartAngles& operator=(PartAngles&&);
  ~PartAngles();

  std::vector<WordAngles> g_partAngles;  ///< Entry 0 holds the largest of each angle, entry k those of word k.
  double g_maxBendAngle = 0.0;
  HeldApart<MeasuredLineMemo> measuredLines;
};

}  // namespace pondra

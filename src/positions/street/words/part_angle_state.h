#pragma once

#include <vector>

namespace pondra {

/// How sharply one word of a street label bends, in degrees.
struct WordAngles {
  double bend = 0.0;  ///< The sharpest turn of the path under it.
  double layoutTurn = 0.0;
  double overlapTurn = 0.0;  ///< 90 for a word whose characters run into each other.
};

/// The bends of the position that was measured last.
struct PartAngles {
  std::vector<WordAngles> g_partAngles;  ///< Entry 0 holds the largest of each angle, entry k those of word k.
  double g_maxBendAngle = 0.0;
};

}  // namespace pondra

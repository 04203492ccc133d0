#pragma once

#include <cstdint>

namespace pondra {

/// A length at either end of a line.
struct EndLengths {
  double start = 0.0;
  double finish = 0.0;
};

/// What lies at the two ends of the street that is being labelled.
struct LineEnds {
  EndLengths g_lineEndRoom;         ///< The free room beyond the line.
  EndLengths g_junctionRoom;        ///< The room inside the junction there.
  int32_t g_lineStartJunction = 0;  ///< Connection records; 0 for none.
  int32_t g_lineEndJunction = 0;
};

}  // namespace pondra

#pragma once

#include <cstdint>
#include <vector>

namespace pondra {

/// What the filters note of one trial position of the label in hand.
struct PositionMarks {
  bool toFilter = false;  ///< A partial filtering looks at this position.
  bool touchesBarrier = false;
};

/// What the steps of a filter chain hand to one another.
struct FilterScratch {
  std::vector<PositionMarks> PositionMarkTable;  ///< Position `ipos` at index ipos - 1.
  int32_t g_edgeSamples = 0;                     ///< How many points of each edge of a label the area tests take.
};

}  // namespace pondra

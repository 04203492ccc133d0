#pragma once

#include <cstdint>
#include <vector>

#include "geometry/point.h"

namespace pondra {

/// What the filters note of one trial position of the label in hand.
struct PositionMarks {
  bool toFilter = false;  ///< A partial filtering looks at this position.
};

/// A point symbol near the label in hand.
struct NearSymbol {
  int32_t iftr = 0;
  Point2D point;
  double radius = 0.0;
  double buffer = 0.0;         ///< As far as the label respects it.
  bool moreImportant = false;  ///< Its own label outranks the label in hand.
};

/// What the steps of a filter chain hand to one another.
struct FilterScratch {
  std::vector<PositionMarks> PositionMarkTable;  ///< Position `ipos` at index ipos - 1.
  int32_t g_edgeSamples = 0;                     ///< How many points of each edge of a label the area tests take.
  std::vector<NearSymbol> nearSymbols;
};

}  // namespace pondra

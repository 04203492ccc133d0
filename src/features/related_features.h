#pragma once

#include <cstdint>

// Notes in the features' marks how they stand to one another, on maps that have special areas.

namespace pondra {

class Eng;

/// The mark of a line. An offset label takes side 1 for an odd mark and side 2 for an even one.
enum class SideMark : int32_t {
  None = 0,
  FirstOfTwins = 1,  ///< Two lines with the same vertices in the same order take opposite sides.
  SecondOfTwins = 2,
  AreaOnLeft = 3,  ///< The line runs along the outline of exactly one special area.
  AreaOnRight = 4,
};

/// Clears the marks of all features and gives each line its `SideMark`. Releases the prepared areas.
void FindDuplicateFeatures(Eng& eng);

/// Marks each ordinary area, and each point without a symbol, with the number of the first special area whose outer
/// ring holds its centroid, edge included. Any other keeps its mark.
void AssignContainingFeature(Eng& eng);

}  // namespace pondra

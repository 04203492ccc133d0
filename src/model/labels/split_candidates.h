#pragma once

#include <cstdint>
#include <vector>

namespace pondra {

/// One way of breaking a label into lines, and by how much it misses the stacking limits of its class.
struct SplitRecord {
  uint64_t mask = 0;               ///< Bit j: break at optional separator j, counted from 0.
  int32_t shortLineShortfall = 0;  ///< The characters that the shortest line lacks.
  int32_t longLineExcess = 0;      ///< The characters that the longest line has too many.
  int32_t lineCountExcess = 0;     ///< The lines too many.
  int32_t shapeScore = 0;          ///< Lower for a compact block of even lines.
  int32_t total = 0;               ///< The sum of the four.
};

/// The ways of stacking a label.
struct SplitCandidates {
  /// The splits of the label last given to `BuildLabelSplits`, the best first. A split id is an index into it.
  std::vector<SplitRecord> m_labelSplits;
};

}  // namespace pondra

#pragma once

#include <cstdint>
#include <vector>

#include "model/api/style.h"
#include "support/exact_memo.h"

namespace pondra {

/// A character at which a line may or must end.
struct BreakPoint {
  static constexpr int c_always = -1;

  int character = 0;  ///< Counted from 0.
  PondraEngine::SeparatorType separator = PondraEngine::SeparatorType::None;
  int maskBit = c_always;  ///< The bit of a split's mask that asks for the break.

  bool operator==(const BreakPoint&) const = default;
};

/// The limits of a class that has no stacking properties are the defaults.
struct StackingLimits {
  int maxLines = 63;
  int minCharsPerLine = 0;
  int maxCharsPerLine = 63;

  bool operator==(const StackingLimits&) const = default;
};

/// All that the search for splits needs to know of a label.
struct SplitProblem {
  std::vector<BreakPoint> breakPoints;  ///< In text order. The text's last character is the last, and always breaks.
  int numOptional = 0;                  ///< The mask bits in use: 64 at most.
  int numCharacters = 0;
  StackingLimits limits;
  bool prefersStacking = false;  ///< The text on one line is scored by its shape too, and so loses its advantage.

  bool operator==(const SplitProblem&) const = default;
};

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

  /// The searches made last, each kept under its problem, whole. Labels often share their text and class, as the many
  /// copies of a repeated label do; one label is searched both as an area and as a symbol that it stands round, which
  /// score the text on one line differently; and a label that is abbreviated or shortened step by step goes through
  /// many forms of its text, which each of its copies meets again. The search for a long text is slow, the lookup is
  /// not.
  static constexpr int c_keptSearches = 128;
  using Search = MemoEntry<std::vector<SplitRecord>, SplitProblem>;
  KeyedMemo<SplitProblem, std::vector<SplitRecord>, RecentEntries<Search, c_keptSearches>, NoHash> m_searches;
};

}  // namespace pondra

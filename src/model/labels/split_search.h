#pragma once

#include <cstdint>
#include <vector>

#include "model/api/style.h"
#include "model/labels/split_candidates.h"

namespace pondra {

/// A character at which a line may or must end.
struct BreakPoint {
  static constexpr int c_always = -1;

  int character = 0;  ///< Counted from 0.
  PondraEngine::SeparatorType separator = PondraEngine::SeparatorType::None;
  int maskBit = c_always;  ///< The bit of a split's mask that asks for the break.
};

/// The limits of a class that has no stacking properties are the defaults.
struct StackingLimits {
  int maxLines = 63;
  int minCharsPerLine = 0;
  int maxCharsPerLine = 63;
};

/// All that the search for splits needs to know of a label.
struct SplitProblem {
  std::vector<BreakPoint> breakPoints;  ///< In text order. The text's last character is the last, and always breaks.
  int numOptional = 0;                  ///< The mask bits in use: 64 at most.
  int numCharacters = 0;
  StackingLimits limits;
  bool prefersStacking = false;  ///< The text on one line is scored by its shape too, and so loses its advantage.
};

/// Scores the lines that `mask` gives.
SplitRecord EvaluateSplit(const SplitProblem& problem, uint64_t mask);

/// Orders splits by the limits that they break, the number of lines first, and then by their shape.
bool SplitRecordLess(const SplitRecord& a, const SplitRecord& b);

/// The best splits, 8 at most, the best first: those that keep all limits, or else those that break them least. With up
/// to 8 optional breaks every split is tried; with more, a random search that always runs the same way picks them.
std::vector<SplitRecord> SearchSplits(const SplitProblem& problem);

}  // namespace pondra

#pragma once

#include <cstdint>
#include <vector>

#include "model/labels/split_candidates.h"

namespace pondra {

/// Scores the lines that `mask` gives.
SplitRecord EvaluateSplit(const SplitProblem& problem, uint64_t mask);

/// Orders splits by the limits that they break, the number of lines first, and then by their shape.
bool SplitRecordLess(const SplitRecord& a, const SplitRecord& b);

/// The best splits, 8 at most, the best first: those that keep all limits, or else those that break them least. With up
/// to 8 optional breaks every split is tried; with more, a random search that always runs the same way picks them.
std::vector<SplitRecord> SearchSplits(const SplitProblem& problem);

}  // namespace pondra

#include "model/labels/label_splits.h"

#include <algorithm>
#include <utility>

#include "engine/run/run_state.h"
#include "engine/store/label_store.h"
#include "model/labels/raw_label.h"
#include "model/labels/split_search.h"
#include "model/style/placement_properties.h"
#include "model/style/stacking_properties.h"
#include "text/measure/stacking.h"

namespace pondra {
namespace {

/// A trial position has one bit for each separator of its text.
constexpr int c_maxMaskedSeparators = 64;

/// A plain run keeps the searches of texts of more optional breaks than this, and only those. No real label has so
/// many; a long text's search tries some hundred thousand splits, and its copies and forms ask for it thousands of
/// times.
constexpr int c_plainMostBreaks = 16;

SeparatorType SeparatorTypeAt(const RawLabel& label, int cell) {
  return label.properties()->GetSeparatorType(LabelChar(label.engine(), cell));
}

SeparatorClass ClassOf(SeparatorType type) {
  if (type == SeparatorType::None) return SeparatorClass::None;
  return IsForcedSeparator(type) ? SeparatorClass::Forced : SeparatorClass::Optional;
}

void ClassifySeparators(RawLabel& label, TextSpan text) {
  label.separatorClasses.clear();
  label.splitStrength = SeparatorClass::None;
  for (int cell = text.first; cell <= text.last; ++cell) {
    label.separatorClasses.push_back(ClassOf(SeparatorTypeAt(label, cell)));
    label.splitStrength = std::max(label.splitStrength, label.separatorClasses.back());
  }
}

StackingLimits StackingLimitsOf(const RawLabel& label) {
  const StackingProperties* const stacking = label.properties()->stackingProperties;
  if (!stacking) return {};
  return {stacking->maxLines, stacking->minCharsPerLine, stacking->maxCharsPerLine};
}

SplitProblem DescribeBreaks(const RawLabel& label, TextSpan text) {
  SplitProblem problem;
  problem.numCharacters = text.length();
  problem.limits = StackingLimitsOf(label);
  int numSeparators = 0;
  for (int character = 0; character < text.length(); ++character) {
    const SeparatorClass separator = label.separatorClasses[character];
    if (separator != SeparatorClass::None) ++numSeparators;
    const bool optional = separator == SeparatorClass::Optional && numSeparators <= c_maxMaskedSeparators;
    const bool always = separator == SeparatorClass::Forced || character == text.length() - 1;
    if (optional || always) {
      problem.breakPoints.push_back({character, SeparatorTypeAt(label, text.first + character),
                                     always ? BreakPoint::c_always : problem.numOptional});
    }
    if (optional) ++problem.numOptional;
  }
  return problem;
}

/// The splits of `problem`, from a kept search when one was made for it. The one found or made becomes the latest.
std::vector<SplitRecord> FindOrSearchSplits(SplitCandidates& candidates, SplitProblem problem, Shortcuts shortcuts) {
  if (const std::vector<SplitRecord>* const kept = candidates.m_searches.Find(problem, shortcuts)) return *kept;
  std::vector<SplitRecord> splits = SearchSplits(problem);
  candidates.m_searches.Keep(std::move(problem), splits, shortcuts);
  return splits;
}

}  // namespace

SplitIdRange BuildLabelSplits(RawLabel& label) {
  const Eng& eng = label.engine();
  const TextSpan text = GetLabelCharRange(eng, label.ilab);
  ClassifySeparators(label, text);
  SplitProblem problem = DescribeBreaks(label, text);
  const auto forcedLines = std::ranges::count(label.separatorClasses, SeparatorClass::Forced) + 1;

  SplitCandidates& candidates = eng.splitCandidates();
  std::vector<SplitRecord>& splits = candidates.m_labelSplits;
  if (problem.numOptional > 0 && forcedLines < problem.limits.maxLines) {
    problem.prefersStacking = IsStackingCandidate(eng, label.ilab);
    // A plain run searches every time, but for a text of many breaks, whose search is bounded by its memo.
    const bool bounded = problem.numOptional > c_plainMostBreaks;
    splits = FindOrSearchSplits(candidates, std::move(problem), bounded ? Shortcuts::Take : RunShortcuts(eng));
  } else {
    splits.assign(1, SplitRecord{});
  }
  return {0, static_cast<int>(splits.size()) - 1};
}

SplitSeparatorTest RawLabel::TestSplitSeparator() const {
  if (splitIndex <= 0) return {};
  return {.hasSplit = true, .forced = IsForcedSeparator(SeparatorTypeAt(*this, splitIndex))};
}

}  // namespace pondra

/*
 * Scores the ways to split a text into lines and checks the order in which a search returns them.
 * Words builds a problem, EvaluateSplit scores one mask of it, and SearchSplits lists the chosen
 * splits from best to worst. Bit n of a mask breaks the text after word n, counted from 0, so a
 * mask of 0 is a single line.
 */
#include "model/labels/split_search.h"

#include "support/numeric.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace pondra {
namespace {

using PondraEngine::SeparatorType;
using testing::ElementsAre;
using testing::FieldsAre;

/// Words of four characters with one separator between them.
SplitProblem Words(int count, StackingLimits limits, SeparatorType separator = SeparatorType::Dropped) {
  SplitProblem problem{{}, count - 1, count * 5 - 1, limits};
  for (int gap = 0; gap < count - 1; ++gap) problem.breakPoints.push_back({gap * 5 + 4, separator, gap});
  // The last character closes the final line. Three words have 3 * 5 - 1 = 14 characters, with
  // separators at 4 and 9 and this end at 13.
  problem.breakPoints.push_back({.character = problem.numCharacters - 1});
  return problem;
}

std::vector<uint64_t> BestMasks(const SplitProblem& problem) {
  std::vector<uint64_t> masks;
  for (const SplitRecord& split : SearchSplits(problem)) masks.push_back(split.mask);
  return masks;
}

TEST(SplitSearch, CountsASeparatorToTheLineThatKeepsIt) {
  // The lines are 4 and 9, 5 and 9, and 4 and 10 characters long.
  const StackingLimits limits{.maxLines = 1, .minCharsPerLine = 6, .maxCharsPerLine = 8};
  // The first line is 6 - 4 = 2 too short, the second 9 - 8 = 1 too long, and there is one line
  // too many. The last field is the sum of the four before it: 2 + 1 + 1 + 13 = 17.
  EXPECT_THAT(EvaluateSplit(Words(3, limits), 1), FieldsAre(1, 2, 1, 1, 13, 17));
  EXPECT_THAT(EvaluateSplit(Words(3, limits, SeparatorType::EndsLine), 1), FieldsAre(1, 1, 1, 1, 11, 14));
  EXPECT_THAT(EvaluateSplit(Words(3, limits, SeparatorType::ForcedStartsLine), 1), FieldsAre(1, 2, 2, 1, 16, 21));
}

TEST(SplitSearch, HoldsItsShortfallsAtTheHighestScoreWhateverTheLimits) {
  // One line of 14 characters, against limits at the ends of the range of integers.
  const StackingLimits limits{.maxLines = INT32_MIN, .minCharsPerLine = INT32_MAX, .maxCharsPerLine = INT32_MIN};
  // 14 - INT32_MIN does not fit in 32 bits, so the differences must be taken in a wider type or
  // capped beforehand. The total is capped as well.
  const SplitRecord split = EvaluateSplit(Words(3, limits), 0);
  EXPECT_EQ(split.shortLineShortfall, c_maxScore);
  EXPECT_EQ(split.longLineExcess, c_maxScore);
  EXPECT_EQ(split.lineCountExcess, c_maxScore);
  EXPECT_EQ(split.total, c_maxScore);
}

TEST(SplitSearch, PutsOneLineFirstUnlessTheLabelPrefersStacking) {
  SplitProblem problem = Words(3, {});
  // Three equal lines come before two uneven ones, and 9 over 4 comes before 4 over 9. Preferring
  // stacking moves the single line to the end and leaves the rest in order.
  EXPECT_THAT(BestMasks(problem), ElementsAre(0b00, 0b11, 0b10, 0b01));
  problem.prefersStacking = true;
  EXPECT_THAT(BestMasks(problem), ElementsAre(0b11, 0b10, 0b01, 0b00));
}

TEST(SplitSearch, BreaksALimitOnlyWhenEverySplitDoes) {
  // Two words take 9 characters, so breaking at both gaps is the one split within 8. With two
  // lines at most that one fails too, and then all four are listed, the one with too many lines
  // last.
  EXPECT_THAT(BestMasks(Words(3, {.maxCharsPerLine = 8})), ElementsAre(0b11));
  EXPECT_THAT(BestMasks(Words(3, {.maxLines = 2, .maxCharsPerLine = 8})), ElementsAre(0b10, 0b01, 0b00, 0b11));
}

TEST(SplitSearch, FindsTheBestSplitOfALongTextByChanceAndAlwaysTheSame) {
  const SplitProblem problem = Words(12, {5, 3, 24});
  std::vector<SplitRecord> all;
  // 11 gaps make 2048 splits, few enough to score them all and know the true best.
  for (uint64_t mask = 0; mask < 1u << 11; ++mask) all.push_back(EvaluateSplit(problem, mask));

  const std::vector<SplitRecord> found = SearchSplits(problem);
  EXPECT_EQ(found.front().mask, std::ranges::min(all, SplitRecordLess).mask);
  EXPECT_LE(found.size(), 8u);
  EXPECT_TRUE(std::ranges::is_sorted(found, SplitRecordLess));
  // The search has to be repeatable, so any random choice in it must start from the same state.
  EXPECT_EQ(BestMasks(problem), BestMasks(problem));
}

TEST(SplitSearch, UsesAllSixtyFourBits) {
  // 65 words have 64 gaps, one for each bit, and a limit of 4 needs a break at each of them.
  // Counting the masks as 1 << 64 would be undefined.
  EXPECT_THAT(BestMasks(Words(65, {.maxLines = 65, .maxCharsPerLine = 4})), ElementsAre(~uint64_t{0}));
}

}  // namespace
}  // namespace pondra

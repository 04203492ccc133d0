#include "model/labels/split_search.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <tuple>

#include "model/style/stacking_properties.h"
#include "support/numeric.h"
#include "support/random.h"

namespace pondra {
namespace {

constexpr size_t c_maxSplits = 8;
constexpr int c_maxExhaustiveBreaks = 8;

constexpr int c_annealingPasses = 256;
constexpr double c_startTemperature = 0.5;
constexpr double c_cooling = 0.99;

// A block reads best with ten characters across for every three lines, and no line shorter than eight.
constexpr int c_idealCharacters = 10;
constexpr int c_idealLines = 3;
constexpr int c_shortLine = 8;

constexpr uint64_t Bit(int index) { return uint64_t{1} << index; }

/// The lines that one split gives.
struct LineLengths {
  int count = 0;
  int shortest = std::numeric_limits<int>::max();
  int longest = 0;
  int increases = 0;  ///< How often a line is longer than the one above it.
  int previous = 0;

  void Add(int length) {
    if (count > 0 && length > previous) ++increases;
    ++count;
    shortest = std::min(shortest, length);
    longest = std::max(longest, length);
    previous = length;
  }
};

LineLengths BreakIntoLines(const SplitProblem& problem, uint64_t mask) {
  LineLengths lines;
  int lineStart = 0;
  for (const auto& [character, separator, maskBit] : problem.breakPoints) {
    if (maskBit != BreakPoint::c_always && (mask & Bit(maskBit)) == 0) continue;
    const bool startsNextLine = separator == SeparatorType::StartsLine || separator == SeparatorType::ForcedStartsLine;
    const bool staysOnLine = !startsNextLine && !IsInvisibleSeparator(separator);
    lines.Add(character - lineStart + (staysOnLine ? 1 : 0));
    lineStart = startsNextLine ? character : character + 1;
  }
  return lines;
}

int ShapeScore(const LineLengths& lines) {
  const int misproportion = std::abs((c_idealCharacters * lines.count - c_idealLines * lines.longest) / lines.count);
  const int unevenness = lines.longest - lines.shortest;
  return std::max(c_shortLine - lines.shortest, 0) + unevenness + misproportion + lines.increases;
}

bool BreaksALimit(const SplitRecord& split) {
  return split.lineCountExcess != 0 || split.shortLineShortfall != 0 || split.longLineExcess != 0;
}

/// Where `split` belongs in a sorted list: before all that are no better.
auto PlaceOf(const std::vector<SplitRecord>& best, const SplitRecord& split) {
  return std::ranges::lower_bound(best, split, SplitRecordLess);
}

void KeepIfAmongBest(std::vector<SplitRecord>& best, const SplitRecord& split) {
  best.insert(PlaceOf(best, split), split);
  if (best.size() > c_maxSplits) best.pop_back();
}

std::vector<SplitRecord> TryEverySplit(const SplitProblem& problem) {
  std::vector<SplitRecord> best;
  for (uint64_t mask = 0; mask < Bit(problem.numOptional); ++mask) KeepIfAmongBest(best, EvaluateSplit(problem, mask));
  return best;
}

uint64_t RandomMask(Random& random, int numBits) {
  uint64_t mask = 0;
  for (int bit = 0; bit < numBits; ++bit) {
    if (RandomUniform(random) < 0.5) mask |= Bit(bit);
  }
  return mask;
}

/// Changes one break at a time, from a random split, until nothing has improved for as many steps as there are breaks.
/// A change for the worse is taken now and then, ever more rarely, so as to get out of a local optimum.
SplitRecord AnnealOnce(const SplitProblem& problem, Random& random) {
  SplitRecord current = EvaluateSplit(problem, RandomMask(random, problem.numOptional));
  SplitRecord best = current;
  double temperature = c_startTemperature;
  for (int idleSteps = 0; idleSteps < problem.numOptional; temperature *= c_cooling) {
    const int flipped = TruncateToInt(RandomUniform(random) * problem.numOptional);
    const SplitRecord candidate = EvaluateSplit(problem, current.mask ^ Bit(flipped));
    const bool improves = candidate.total < current.total;
    if (improves || temperature > RandomUniform(random)) current = candidate;
    if (current.total < best.total) best = current;
    idleSteps = improves ? 0 : idleSteps + 1;
  }
  return best;
}

std::vector<SplitRecord> TryRandomSplits(const SplitProblem& problem) {
  const uint64_t everyBreak = ~uint64_t{0} >> (std::numeric_limits<uint64_t>::digits - problem.numOptional);
  std::vector<SplitRecord> best;
  KeepIfAmongBest(best, EvaluateSplit(problem, 0));
  KeepIfAmongBest(best, EvaluateSplit(problem, everyBreak));

  Random random(problem.numOptional + problem.numCharacters);
  for (int pass = 0; pass < c_annealingPasses; ++pass) {
    const SplitRecord found = AnnealOnce(problem, random);
    const auto place = PlaceOf(best, found);
    if (place == best.cend() || place->mask != found.mask) KeepIfAmongBest(best, found);
  }
  return best;
}

}  // namespace

SplitRecord EvaluateSplit(const SplitProblem& problem, uint64_t mask) {
  const LineLengths lines = BreakIntoLines(problem, mask);
  SplitRecord split{.mask = mask};
  if (lines.count == 0) return split;

  // The limits come from the application and may lie anywhere in the range of integers.
  const auto excess = [](int64_t value, int64_t limit) { return SaturateScore(std::max<int64_t>(0, value - limit)); };
  split.shortLineShortfall = excess(problem.limits.minCharsPerLine, lines.shortest);
  split.longLineExcess = excess(lines.longest, problem.limits.maxCharsPerLine);
  split.lineCountExcess = excess(lines.count, problem.limits.maxLines);
  if (lines.count > 1 || problem.prefersStacking) split.shapeScore = ShapeScore(lines);
  split.total = SaturatingAdd(SaturatingAdd(split.shortLineShortfall, split.longLineExcess),
                              SaturatingAdd(split.lineCountExcess, split.shapeScore));
  return split;
}

bool SplitRecordLess(const SplitRecord& a, const SplitRecord& b) {
  const auto key = [](const SplitRecord& split) {
    return std::tie(split.lineCountExcess, split.shortLineShortfall, split.longLineExcess, split.shapeScore);
  };
  return key(a) < key(b);
}

std::vector<SplitRecord> SearchSplits(const SplitProblem& problem) {
  std::vector<SplitRecord> best =
      problem.numOptional <= c_maxExhaustiveBreaks ? TryEverySplit(problem) : TryRandomSplits(problem);
  if (!BreaksALimit(best.front())) std::erase_if(best, BreaksALimit);
  return best;
}

}  // namespace pondra

/*
 * Ranks positions by how their text is broken and by the score they carry. The stacking step
 * compares line counts and lengths with the label's limits. The split step compares a label's
 * positions with one another, and writes its verdict either into `geomScore` or straight into the
 * rank. The score step turns `geomScore` into a rank, so a penalty put into the score counts only
 * if that step runs afterwards.
 */
#include "positions/filter/form_ranks.h"

#include <algorithm>
#include <bitset>
#include <cstdlib>

#include "engine/store/label_parameters.h"
#include "positions/filter/filter_step.h"
#include "text/measure/line_ranges.h"
#include "text/measure/stacking.h"

namespace pondra {
namespace {

constexpr int c_rankAgainstStackingPreference = 1;
constexpr int c_rankBadLineLength = 4;

constexpr int c_rankWorseSplit = 1;
constexpr int32_t c_scoreWorseSplit = 50;

// A text of up to `c_shortText` characters is better not split, unless into lines that differ by little. The longer a
// text is beyond that, the more its lines may differ.
constexpr int c_shortText = 12;
constexpr int c_mediumText = 16;
constexpr int c_shortTextImbalance = 4;

constexpr int c_numComparedSplits = 8;
constexpr int c_maxSplitTotal = 15;
constexpr int c_splitTotalPerRank = 5;

/// The highest `geomScore` of ranks 0, 1 and 2.
using ScoreBands = std::array<int32_t, 3>;
constexpr ScoreBands c_plainScoreBands{100, 200, 250};
constexpr ScoreBands c_streetScoreBands{25000, 50000, 65530};

// The bounds are inclusive, as `lower_bound` finds the first band not below the score. With the
// plain bands 100 gives 0, 101 gives 1 and 250 gives 2. Beyond the last band each point costs a
// rank: 251 gives 2 + 1 = 3, and 255 or more gives 7.
int RankOfScore(const ScoreBands& bands, int32_t score) {
  const auto band = static_cast<int32_t>(std::ranges::lower_bound(bands, score) - bands.begin());
  if (band < std::ssize(bands)) return band;
  return std::min<int32_t>(band - 1 + (score - bands.back()), c_worstRank);
}

enum class WorseForm { Neither, Split, Unsplit };

WorseForm JudgeSplit(const Eng& eng, int ilab) {
  const TextSpan text = GetLabelCharRange(eng, ilab);
  const int split = LabelObject(eng, ilab).splitIndex;
  const SeparatorType separator = LabelCharSeparatorType(eng, ilab, split);
  const bool beginsSecondLine = separator != SeparatorType::Dropped && separator != SeparatorType::EndsLine;
  const int firstLine = LastCellBeforeBreak(split, separator) - text.first + 1;
  // The character at the split counts towards the second line only if it is neither dropped nor
  // left at the end of the first. With the last character at 10 and the split at 4, the second
  // line has 6 characters, or 7 if it begins with that one.
  const int secondLine = text.last - split + (beginsSecondLine ? 1 : 0);
  const int imbalance = std::abs(firstLine - secondLine);

  // Lines of 2 and 7 characters differ by 5, so splitting is worse; a difference of 4 is still
  // accepted.
  if (text.length() <= c_shortText) return imbalance > c_shortTextImbalance ? WorseForm::Split : WorseForm::Neither;
  const int excess = text.length() - c_shortText;
  // The allowance jumps past 16 characters: 15 allow a difference of 3 / 2 = 1, 16 allow 2, but 17
  // allow 5.
  const int allowed = text.length() <= c_mediumText ? excess / 2 : excess;
  return imbalance <= allowed ? WorseForm::Unsplit : WorseForm::Neither;
}

// Counts only the positions that `mode` looks at. If those all have one form, there is nothing to
// compare and no penalty, even if the label has the other form elsewhere.
bool HasBothForms(const Eng& eng, int ilab, FilterMode mode) {
  bool anySplit = false;
  bool anyUnsplit = false;
  ForEachPositionToFilter(eng, ilab, mode, [&](int, const TrialPosition& position) {
    (position.splId != c_unsplit ? anySplit : anyUnsplit) = true;
  });
  return anySplit && anyUnsplit;
}

void RankPositionsByPartBalance(Eng& eng, SplitPenalty penalty, int ilab, FilterMode mode) {
  std::bitset<c_numComparedSplits> splits;
  int smallest = c_maxSplitTotal;
  int largest = 0;
  ForEachPositionToFilter(eng, ilab, mode, [&](int, const TrialPosition& position) {
    // `set` throws for an index outside the bitset, so higher variants are not noted. Their totals
    // still count below.
    if (position.splVariant < c_numComparedSplits) splits.set(position.splVariant);
    smallest = std::min<int>(smallest, position.splCount);
    largest = std::max<int>(largest, position.splCount);
  });
  if (splits.count() <= 1 || smallest == largest) return;

  ForEachPositionToFilter(eng, ilab, mode, [&](int, TrialPosition& position) {
    if (penalty == SplitPenalty::InGeomScore) {
      position.geomScore = position.splCount;
    } else {
      // Each total is divided before the subtraction, so fixed bands of five are compared: 4
      // against 5 costs a rank, 5 against 9 none. `smallest` is at most every total here, so the
      // difference is never negative.
      position.RaiseGeomRank(position.splCount / c_splitTotalPerRank - smallest / c_splitTotalPerRank);
    }
  });
}

}  // namespace

void RankPositionsByStackingLimits(Eng& eng, int ilab, FilterMode mode) {
  if (LabelObject(eng, ilab).IsPartMode()) return;
  const int32_t minLength = iprm_rb_lab_spl_min_chrx(eng, ilab);
  const int32_t maxLength = iprm_rb_lab_spl_max_chrx(eng, ilab);
  const int32_t maxLines = GetStackingMaxLines(eng, ilab);
  const bool prefersStacking = IsStackingCandidate(eng, ilab);
  const bool breakIsForced = LabelObject(eng, ilab).TestSplitSeparator().forced;

  ForEachPositionToFilter(eng, ilab, mode, [&](int ipos, TrialPosition& position) {
    const PartLengths lines = ShortestPositionPartLength(eng, ilab, ipos);
    int rank = 0;
    // Equality of the two flags means that the form is the preferred one; a single line counts as
    // unstacked.
    if (prefersStacking != (lines.count > 1)) rank += c_rankAgainstStackingPreference;
    // A line that is short as the host gave it cannot be helped, and must not cost the label its place.
    const bool brokenTooShort = lines.count > 1 && !breakIsForced && lines.shortest < minLength;
    // The upper limit holds for a single line too, the lower one only for broken text. A stacked
    // position of a label that prefers one line, with a line too long, gets 1 + 4 = 5.
    if (brokenTooShort || lines.longest > maxLength) rank += c_rankBadLineLength;
    position.RaiseGeomRank(lines.count > maxLines ? c_worstRank : rank);
  });
}

void RankPositionsBySplitBalance(Eng& eng, SplitPenalty penalty, int ilab, FilterMode mode) {
  // A score replaced in some positions only could not be compared with the scores the others kept.
  if (penalty == SplitPenalty::InGeomScore) mode = FilterMode::All;
  const RawLabel& label = LabelObject(eng, ilab);
  if (label.IsPartMode()) return RankPositionsByPartBalance(eng, penalty, ilab, mode);
  if (label.splitIndex <= 0 || !HasBothForms(eng, ilab, mode)) return;

  const WorseForm worseForm = JudgeSplit(eng, ilab);
  if (worseForm == WorseForm::Neither) return;
  ForEachPositionToFilter(eng, ilab, mode, [&](int, TrialPosition& position) {
    // True for split positions when splitting is worse, and for unsplit ones when not splitting
    // is.
    const bool isWorse = (position.splId != c_unsplit) == (worseForm == WorseForm::Split);
    if (penalty == SplitPenalty::InGeomScore) {
      // Both values fall into the first score band, so this penalty orders positions without
      // costing a rank in `RankPositionsByGeomScore`.
      position.geomScore = isWorse ? c_scoreWorseSplit : 0;
    } else if (isWorse) {
      position.RaiseGeomRank(c_rankWorseSplit);
    }
  });
}

void RankPositionsByGeomScore(Eng& eng, int ilab, FilterMode mode) {
  const ScoreBands& bands = !IsLaidAlongStreet(eng, ilab) ? c_plainScoreBands : c_streetScoreBands;
  ForEachPositionToFilter(eng, ilab, mode, [&](int, TrialPosition& position) {
    position.RaiseGeomRank(RankOfScore(bands, position.geomScore));
  });
}

}  // namespace pondra

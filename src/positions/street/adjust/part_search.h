#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/cell_rect.h"
#include "positions/street/adjust/for_conflicts.h"
#include "positions/street/adjust/part_shift_toolkit.h"
#include "positions/street/words/word_respacing.h"
#include "raster/raster_window.h"

// The searches that move the words of a street position along its line, shared by the adjusters against bends,
// against overlap and against conflicts.

namespace pondra {

/// Which end word of a text is moved first.
enum class EndOrder : int8_t { FirstThenLast, LastThenFirst };

/// Whether the inner words are spaced evenly again after each of them has moved, or only once before.
enum class InnerSpacing : int8_t { Once, AfterEachWord };

/// Moves the words of a text of `numWords` (1 to `c_maxAdjustedParts`) one at a time with `shiftPart`(word): the two
/// end words first, in `order`, then, with the inner words spaced evenly between them and that layout made a fresh
/// baseline, each inner word from the second on. Sets `changed`, when it was clear, if some word's base distance ends
/// up other than it was.
template <typename ShiftPart>
void ShiftPartsInTurn(Eng& eng, int ilab, int ipos, int numWords, EndOrder order, InnerSpacing spacing,
                      ShiftPart shiftPart, bool& changed) {
  const bool wasChanged = changed;
  const BaseDistances noted = NoteBaseDistances(eng, ilab, ipos);

  if (numWords == 1) {
    shiftPart(1);
  } else {
    shiftPart(order == EndOrder::FirstThenLast ? 1 : numWords);
    shiftPart(order == EndOrder::FirstThenLast ? numWords : 1);
  }
  if (numWords >= 3) {
    ScorePartLayout(eng, numWords, ilab, ipos, WorkRecordLoad::Reload);
    const FreshBaseline baseline(eng, ilab, ipos);
    for (int part = 2; part < numWords; ++part) {
      shiftPart(part);
      if (spacing == InnerSpacing::AfterEachWord) ScorePartLayout(eng, numWords, ilab, ipos, WorkRecordLoad::Reload);
    }
  }
  if (!wasChanged && NoteBaseDistances(eng, ilab, ipos) != noted) changed = true;
}

/// The two ways along the line: A towards its start (negative offsets), B towards its end.
enum class SearchSide : int8_t { A = 0, B = 1 };

/// Whether the sides take turns, one trial each, or side B starts when side A has stopped.
enum class SideTrialOrder : int8_t { Alternating, OneAfterOther };

/// One trial of a two-sided search.
struct SideTrial {
  SearchSide side = SearchSide::A;
  int step = 0;    ///< The side's own count, from 1: the trial moves by so many steps.
  int number = 0;  ///< The count of both sides together, from 1.
  double offset = 0.0;
};

/// What a trial does to the search.
enum class TrialOutcome : int8_t {
  Go,             ///< Both sides go on.
  StopSide,       ///< Its side stops.
  StopOtherSide,  ///< The other side stops.
  EndSearch,      ///< The search ends here.
};

struct SearchEnd {
  bool ended = false;        ///< A trial ended the search.
  int lastStep[2] = {0, 0};  ///< By side: the count of the trial at which the side stopped.
};

/// The most trials that a search makes on one side. Since no step is finer than a share of a raster cell, a side of a
/// search on the maps goes a few hundred steps at most; only a line thousands of cells long, with nothing on it to stop
/// the side, comes near this bound, and it keeps such a search from running on for hours.
inline constexpr int c_mostSideSteps = 10000;

/// Runs `trial`(SideTrial) -> TrialOutcome at offsets of 1, 2, 3 ... steps either way until both sides have stopped. A
/// side also stops where the offset goes beyond `reach` or after `c_mostSideSteps` trials, and nothing is tried with a
/// step that is not above 0.
template <typename Trial>
SearchEnd SearchBothSides(SideTrialOrder order, double step, double reach, Trial trial) {
  SearchEnd end;
  if (!(step > 0.0)) return end;

  bool alive[2] = {true, true};
  int number = 0;
  // Returns true when the search has ended.
  const auto makeTrial = [&](SearchSide side) {
    const int index = static_cast<int>(side);
    const int count = ++end.lastStep[index];
    const double offset = (side == SearchSide::A ? -count : count) * step;
    if (std::abs(offset) > reach || count > c_mostSideSteps) {
      alive[index] = false;
      return false;
    }
    switch (trial(SideTrial{side, count, ++number, offset})) {
      case TrialOutcome::Go:
        return false;
      case TrialOutcome::StopSide:
        alive[index] = false;
        return false;
      case TrialOutcome::StopOtherSide:
        alive[1 - index] = false;
        return false;
      case TrialOutcome::EndSearch:
        return end.ended = true;
    }
    return false;
  };

  if (order == SideTrialOrder::Alternating) {
    while (alive[0] || alive[1]) {
      if (alive[0] && makeTrial(SearchSide::A)) return end;
      if (alive[1] && makeTrial(SearchSide::B)) return end;
    }
  } else {
    while (alive[0]) {
      if (makeTrial(SearchSide::A)) return end;
    }
    while (alive[1]) {
      if (makeTrial(SearchSide::B)) return end;
    }
  }
  return end;
}

/// What one trial of `SearchOutwards` found.
enum class OutwardTrial : int8_t { Failed, Kept, Tried };

/// Tries offsets of 1, 2, 3 ... steps towards the line's start with `trial`(offset) -> OutwardTrial until one fails,
/// at m steps, then m, m + 1 ... steps towards its end until one fails there too. Returns true as soon as a trial is
/// kept. An offset beyond `reach` counts as failed, as does the trial after `c_mostSideSteps` on a side, and nothing is
/// tried with a step that is not above 0.
template <typename Trial>
bool SearchOutwards(double step, double reach, Trial trial) {
  if (!(step > 0.0)) return false;
  int steps = 1;
  for (const double direction : {-1.0, 1.0}) {
    for (int sideSteps = 1;; ++steps, ++sideSteps) {
      const double offset = direction * steps * step;
      if (std::abs(offset) > reach || sideSteps > c_mostSideSteps) break;
      const OutwardTrial outcome = trial(offset);
      if (outcome == OutwardTrial::Kept) return true;
      if (outcome == OutwardTrial::Failed) break;
    }
  }
  return false;
}

/// What lies under some words of a position: other labels, and the features.
struct PartCost {
  int32_t labels = 0;    ///< `g_overlapCount`.
  int32_t features = 0;  ///< `g_overlapScore`.
};

/// What the searches against overlap weigh, and how they compare trials.
struct Weighing {
  /// None for the adjusters of generation, which weigh the features alone; the conflict adjusters of the late passes
  /// put the other labels first and the features second.
  std::optional<ConflictMode> conflicts;

  /// A label beside its line whose offset is its own is scored in full, and its free stretches of line are sought.
  bool offsetAligned = false;

  bool IsFree(const PartCost& cost) const { return cost.features == 0 && (!conflicts || cost.labels == 0); }
};

/// The cut-off of a scoring of labels and features together under which a trial beats one that covers `labels` and
/// `features`: what the scoring would sum for those, less 1, with the sum saturated as the scoring saturates it.
int32_t ConflictCutoff(const Eng& eng, int32_t labels, int32_t features);

/// The best trial of a search so far, starting with the position as it was. Its cost is kept in
/// `g_partAdjustBestScore`.
class BestTrial {
 public:
  BestTrial(Eng& eng, const Weighing& weighing, const PartCost& start, double freeLength);

  /// The cost of a trial, scanned only as far as it can still become the best.
  PartCost Score(int ilab, int ipos, PieceRange pieces);

  /// Takes a trial moved by `offset` as the best when it is better: against overlap, when it covers less and by more
  /// than a move so far needs to gain; against conflicts, when it covers fewer labels or, as many, less of the rest.
  void Consider(const PartCost& cost, double offset);

  double offset() const { return m_offset; }

 private:
  /// What a scoring reads besides the layout of the words: which words of which position, how, and the rasters and
  /// their window. A stamp of a raster changes with every write to it.
  struct ScoreInputs {
    int ilab = 0;
    int ipos = 0;
    int firstPiece = 0;
    int lastPiece = 0;
    int32_t cutoff = 0;
    int32_t geomScore = 0;
    int32_t overlapWeight = 0;
    int32_t outsideWeight = 0;
    uint64_t featureStamp = 0;
    uint64_t labelStamp = 0;
    CellRect labelsWritten = CellRect::Of({}, {});
    CellRect window = CellRect::Of({}, {});
    RasterAxis columns;
    RasterAxis rows;

    friend bool operator==(const ScoreInputs&, const ScoreInputs&) = default;
  };

  /// The last trial scored afresh, with the corners that its words were laid at. A search whose steps lie below the
  /// precision of the map's coordinates lays its text at the very same corners trial after trial, and those cost
  /// what the last one did. Only a scoring whose cells go to the raster sums alone is kept, and none that found the
  /// text free, since such a trial keeps the layout that its scoring leaves.
  struct ScoredLayout {
    ScoreInputs inputs;
    std::vector<double> x;
    std::vector<double> y;
    PartCost cost;
  };

  /// The cut-off under which a trial can still become the best.
  int32_t Cutoff() const;
  PartCost ScoreAfresh(int ilab, int ipos, PieceRange pieces, int32_t cutoff) const;
  std::optional<ScoreInputs> InputsOfScoring(int ilab, int ipos, PieceRange pieces, int32_t cutoff) const;

  int32_t& BestScore() const;

  Eng& m_eng;
  Weighing m_weighing;
  PartCost m_start;
  double m_freeLength = 0.0;
  int32_t m_bestLabels = 0;
  double m_offset = 0.0;
  std::optional<ScoredLayout> m_lastScored;
};

/// The cost of the words before a search, scanned without cut-off.
PartCost StartCost(Eng& eng, const Weighing& weighing, int ilab, int ipos, PieceRange pieces);

/// Moves word `part` along the line to where it covers less, the sides taking turns.
void ShiftPartAlongLine(Eng& eng, const Weighing& weighing, int ilab, int part, int ipos);

/// Moves all words of the position together to where they cover less. Sets `changed` when they moved.
void ShiftLabelAlongLine(Eng& eng, Weighing weighing, int ilab, int ipos, bool& changed);

}  // namespace pondra

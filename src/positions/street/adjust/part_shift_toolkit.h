#pragma once

#include <bitset>
#include <cstdint>
#include <optional>

#include "raster/cost/position_cost.h"

// What the adjusters of street positions share. They move the words (parts) of a curved street position along its
// line, lay the position out again for every move, and keep the move that suits them best. A move is made from the
// baseline (`dist3`, `dist4`), which the working distances (`dist1`, `dist2`) return to when a trial is undone.
// Lengths are in raster units, bends in degrees.

namespace pondra {

class Eng;

/// The adjusters move a position's words one by one only for texts of so many words; longer ones move as a whole.
inline constexpr int c_maxAdjustedParts = 8;

/// How far a bend window opens at a time, and how far at most.
inline constexpr double c_bendWindowStep = 11.25;
inline constexpr double c_maxBendWindow = 45.0;

/// The basic step of a move: the current label's font width unit times the quality's step factor; half of that while
/// the late pass moves the words of placed labels. The label must be the current one.
///
/// A text whose width unit is less than a raster cell is stepped as if it were one cell: the raster cannot tell its
/// characters apart, and steps as fine as its own would take many millions of trials to cross a street that any
/// readable text crosses in a few hundred.
double PartShiftStep(const Eng& eng);

/// How the step of the searches against overlap grows or shrinks with `ratio`, the widest piece of the text over the
/// length of its path: a text with room to spare moves in larger steps, one that nearly fills its path in smaller.
double FillRatioMultiplier(double ratio);

/// Records for its scope whether the position can be laid out. The record is the scope's own: a failure of a trial
/// that is undone does not reach the caller, nor does one that the caller had recorded before reach the trial.
class [[nodiscard]] TrialLayoutCheck {
 public:
  explicit TrialLayoutCheck(Eng& eng);
  ~TrialLayoutCheck();
  TrialLayoutCheck(const TrialLayoutCheck&) = delete;
  TrialLayoutCheck& operator=(const TrialLayoutCheck&) = delete;

  bool Failed() const;

 private:
  Eng& m_eng;
  bool m_wasRecording;
  bool m_earlierFailure;
};

/// Lays the position out, and returns whether it could be.
bool TryBuild(Eng& eng, int ilab, int ipos);

/// `TryBuild`, and the pieces of the text still stand a word space apart.
bool BuildsApart(Eng& eng, int ilab, int ipos);

/// Lays the position out in the mode of the generators, as it stands.
void BuildPlaced(Eng& eng, int ilab, int ipos);

/// The working distances become the baseline.
void CommitBaseline(Eng& eng, int ilab, int ipos);

/// The base distance (`dist1` - `dist2`) of each of the first `c_maxAdjustedParts` words.
struct BaseDistances {
  double values[c_maxAdjustedParts + 1] = {};
  int count = 0;

  bool operator==(const BaseDistances&) const = default;
};
BaseDistances NoteBaseDistances(const Eng& eng, int ilab, int ipos);

/// Keeps the label's words measured and its text at the position's abbreviation while a search lays it out again and
/// again. `Close` ends the hold early; the end of the scope ends it otherwise.
class [[nodiscard]] WordMeasureHold {
 public:
  WordMeasureHold(Eng& eng, int ilab, int ipos);
  ~WordMeasureHold() { Close(); }
  WordMeasureHold(const WordMeasureHold&) = delete;
  WordMeasureHold& operator=(const WordMeasureHold&) = delete;

  void Close();

 private:
  Eng& m_eng;
  int m_ilab;
  bool m_open = true;
};

/// Makes the working distances the baseline for a scope, and gives the baseline back at its end. Scopes nest.
class [[nodiscard]] FreshBaseline {
 public:
  FreshBaseline(Eng& eng, int ilab, int ipos);
  ~FreshBaseline();
  FreshBaseline(const FreshBaseline&) = delete;
  FreshBaseline& operator=(const FreshBaseline&) = delete;

 private:
  Eng& m_eng;
  int m_ilab;
  int m_ipos;
};

/// Where a trial's bend lies against the window of a search.
enum class BendFit : int8_t { Below, Inside, Above };

/// The bends that a search accepts: none more bent than the position was before, or than 11.25 degrees when it bent
/// less. A pass that met only trials more bent may open the window further, 11.25 degrees at a time, up to 45.
class BendWindow {
 public:
  explicit BendWindow(double measuredBend);

  /// Of the bend measured last, `g_maxBendAngle`.
  BendFit Classify(const Eng& eng) const;

  /// Opens the window by one step, for trials above its old top only; false when it may not open further.
  bool Widen();

  double low() const { return m_low; }
  double high() const { return m_high; }

 private:
  double m_low = -1.0;
  double m_high = 0.0;
};

/// The trials, by number, that a search has scored, so that a repeated pass does not score them again. Trials
/// numbered beyond the record are always made.
class TriedSteps {
 public:
  static constexpr int c_recordedTrials = 1001;

  bool Has(int trial) const { return trial >= 1 && trial <= c_recordedTrials && m_tried[trial]; }
  void Record(int trial) {
    if (trial >= 1 && trial <= c_recordedTrials) m_tried[trial] = true;
  }

 private:
  std::bitset<c_recordedTrials + 1> m_tried;
};

/// The highest cost that a trial moved by `offset` may have to become the best, from `startCost`, the cost before the
/// search: a move far along `freeLength` must gain more. Any gain will do when the quality says so.
int32_t ImprovementThreshold(const Eng& eng, int32_t startCost, double offset, double freeLength);

/// The stretch of the working path, from its start, that one of several copies of a label on its street keeps to.
struct LabelSlice {
  double low = 0.0;
  double high = 0.0;
};

/// The slice of label `ilab` of feature `iftr`, when the feature carries the label more than once; notes in
/// `g_repeatedFeature` whether it does.
std::optional<LabelSlice> RepeatedLabelSlice(Eng& eng, int iftr, int ilab);

/// Whether the words of the position lie inside the slice; always so without one.
bool IsWithinSlice(Eng& eng, int ilab, int ipos, const std::optional<LabelSlice>& slice);

/// How far a search along the line may go either way: beyond the working path and the room past its ends a move
/// leaves nothing to find.
double SearchReach(const Eng& eng, int ilab, int ipos);

/// `step`, or 0 when it is below the spacing of the coordinates of the working path at their largest. A text moved by
/// less than that lands where rounding puts it: on the corners of the trial before, or one spacing on. A search at
/// such a step would crawl over a vanishing stretch of its line, trial after trial, so it makes none.
double StepAlongLine(const Eng& eng, double step);

/// The scope of an adjuster: scoring keeps the cell scale of the position, the offset paths and the end classes of the
/// words are ready, and cached scores stay out of use. `Exit` ends it as the adjusters do; the end of the scope alone,
/// when a stop unwinds through it, only puts the switches back.
class [[nodiscard]] AdjusterFrame {
 public:
  /// Whether `Exit` makes the new distances the baseline.
  enum class Commit : int8_t { No, Yes };

  AdjusterFrame(Eng& eng, int ilab, int ipos);
  ~AdjusterFrame();
  AdjusterFrame(const AdjusterFrame&) = delete;
  AdjusterFrame& operator=(const AdjusterFrame&) = delete;

  /// Forgets the cached scores of the position when a word moved, and lays it out.
  void Exit(Commit commit, bool moved);

 private:
  void RestoreSwitches();

  Eng& m_eng;
  int m_ilab;
  int m_ipos;
  bool m_wasCaching = false;
  bool m_open = true;
};

/// The cost of the words `pieces` (all for {0, 0}) in `mode`, scanned up to `cutoff`.
PositionCost ScoreParts(Eng& eng, int ilab, int ipos, ScoreMode mode, int32_t cutoff, PieceRange pieces = {},
                        int variant = c_plainFootprint);

}  // namespace pondra

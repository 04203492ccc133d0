#include "positions/street/adjust/by_bend.h"

#include <cmath>
#include <optional>

#include "engine/records/corner_state.h"
#include "engine/run/quality_settings.h"
#include "engine/store/label_store.h"
#include "engine/store/position_accessors.h"
#include "geometry/point.h"
#include "layout/path/chord_cells.h"
#include "layout/words/part_angle_state.h"
#include "layout/words/part_angles.h"
#include "layout/words/word_measures.h"
#include "positions/street/adjust/part_search.h"
#include "positions/street/adjust/part_shift_toolkit.h"
#include "positions/street/street_positions.h"
#include "positions/street/words/word_distances.h"
#include "text/line_directions.h"

namespace pondra {
namespace {

/// A move of the whole text counts as better only when it lowers the largest bend by more than this.
constexpr double c_clearBendGain = 5.625;

double BendOfPart(const Eng& eng, int part) {
  const std::vector<WordAngles>& angles = eng.partAngles().g_partAngles;
  return part < static_cast<int>(angles.size()) ? angles[part].bend : 0.0;
}

/// Measures the position's bend, of one word or of the whole text for part 0.
double MeasureBend(Eng& eng, int part, int ilab, int ipos) {
  PartAngleTable(eng, part, ilab, ipos);
  return eng.partAngles().g_maxBendAngle;
}

/// The first corner of the geometry built last; none without corners.
std::optional<Point2D> FirstCorner(const Eng& eng) {
  const CornerArrays& corners = eng.corners();
  if (corners.Count() == 0) return std::nullopt;
  return corners.Corner(1);
}

/// Moves word `part` along the line, a step at a time towards the line's start until a trial fails, then from as many
/// steps towards its end, until the word bends no more than a word may. A trial fails when it cannot be laid out,
/// brings the pieces closer than a word space, or leaves the text's first corner where the trial before had it. A
/// word that cannot be straightened goes back to its baseline.
void ShiftPartAgainstBend(Eng& eng, int ilab, int part, int ipos) {
  const double step = PartShiftStep(eng);
  Point2D noted = FirstCorner(eng).value_or(Point2D{});
  if (MeasureBend(eng, part, ilab, ipos) <= c_partBendLimit) return;

  const int numWords = PositionAt(eng, ilab, ipos).layout->numWords;
  const auto trial = [&](double offset) {
    ShiftPartDist(eng, ilab, ipos, part, offset);
    if (numWords >= 3 && (part == 1 || part == numWords)) {
      ScorePartLayout(eng, numWords, ilab, ipos, WorkRecordLoad::Reload);
    }
    const bool built = TryBuild(eng, ilab, ipos);
    const std::optional<Point2D> corner = FirstCorner(eng);
    const bool moved = corner && *corner != noted;
    noted = corner.value_or(Point2D{});
    if (!moved || !built || !PartsSeparatedEnough(eng, ilab, ipos)) return OutwardTrial::Failed;
    return MeasureBend(eng, part, ilab, ipos) <= c_partBendLimit ? OutwardTrial::Kept : OutwardTrial::Tried;
  };
  if (SearchOutwards(step, SearchReach(eng, ilab, ipos), trial)) return;
  ShiftPartDist(eng, ilab, ipos, part, 0.0);
}

/// Moves all words together, the two sides taking turns, until the text bends no more than a word may and reads
/// forward; failing that, to the offset that lowered the bend clearly the most, or back to the baseline.
void ShiftLabelAgainstBend(Eng& eng, int ilab, int ipos, bool& changed) {
  double bestBend = MeasureBend(eng, 0, ilab, ipos);
  if (bestBend <= c_partBendLimit) return;
  double bestOffset = 0.0;

  SetStackedLineDirections(eng, ilab, ipos);
  const std::optional<LabelSlice> slice = RepeatedLabelSlice(eng, LabelFeatureIndex(eng, ilab), ilab);
  const int numWords = PositionAt(eng, ilab, ipos).layout->numWords;
  const double step = StepAlongLine(eng, PartShiftStep(eng));

  double straightOffset = 0.0;
  const SearchEnd end =
      SearchBothSides(SideTrialOrder::Alternating, step, SearchReach(eng, ilab, ipos), [&](const SideTrial& trial) {
        ShiftPartDists(eng, ilab, ipos, 1, numWords, trial.offset, ShiftStart::Baseline);
        if (!IsWithinSlice(eng, ilab, ipos, slice) || !BuildsApart(eng, ilab, ipos)) {
          return TrialOutcome::StopSide;
        }
        const double bend = MeasureBend(eng, 0, ilab, ipos);
        if (bend <= c_partBendLimit && IsTextReadingForward(eng, ilab)) {
          straightOffset = trial.offset;
          return TrialOutcome::EndSearch;
        }
        if (bend < bestBend - c_clearBendGain) {
          bestBend = bend;
          bestOffset = trial.offset;
        }
        return TrialOutcome::Go;
      });
  if (end.ended) {
    if (straightOffset != 0.0) changed = true;
    return;
  }
  ShiftPartDists(eng, ilab, ipos, 1, numWords, bestOffset, ShiftStart::Baseline);
  BuildPlaced(eng, ilab, ipos);
  if (bestOffset != 0.0) changed = true;
}

/// Moves the words one by one, the more bent end word first.
void AdjustBendParts(Eng& eng, int ilab, int ipos, int numWords, bool& changed) {
  if (numWords >= 2) {
    for (int part = 1; part <= numWords; ++part) PartAngleTable(eng, part, ilab, ipos);
  }
  const EndOrder order = numWords >= 2 && BendOfPart(eng, 1) > BendOfPart(eng, numWords) ? EndOrder::FirstThenLast
                                                                                         : EndOrder::LastThenFirst;
  ShiftPartsInTurn(
      eng, ilab, ipos, numWords, order, InnerSpacing::Once,
      [&](int part) { ShiftPartAgainstBend(eng, ilab, part, ipos); }, changed);
}

}  // namespace

bool AdjustPartsByCount(Eng& eng, int ilab, int ipos) {
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  if (!eng.quality().lqlt_prt_1 || position.crvId == 0) return false;
  if (MeasureBend(eng, 0, ilab, ipos) <= c_partBendLimit) return false;

  AdjusterFrame frame(eng, ilab, ipos);
  bool changed = false;
  if (position.splId == c_unsplit && TestPartSpacingMode(eng, ilab) == PartSpacing::FillsLine) {
    const int numWords = position.layout->numWords;
    if (numWords >= 1 && numWords <= c_maxAdjustedParts) AdjustBendParts(eng, ilab, ipos, numWords, changed);
    if (MeasureBend(eng, 0, ilab, ipos) > c_partBendLimit) {
      const FreshBaseline baseline(eng, ilab, ipos);
      ShiftLabelAgainstBend(eng, ilab, ipos, changed);
    }
  } else {
    ShiftLabelAgainstBend(eng, ilab, ipos, changed);
  }
  frame.Exit(AdjusterFrame::Commit::Yes, changed);
  return changed;
}

}  // namespace pondra

/*
 * Generates straight labels that sit on a chord of their line, over it or beside it. Each pass
 * sweeps places, sides and text forms, and `MakeChordCandidate` takes every trial through placing,
 * turning, the tests at the line's ends, balancing against the bends and a check for lines of the
 * same symbol. A candidate that fails a test is dropped by returning before `Keep`.
 */
#include "positions/line/straight/chord_positions.h"

#include "geometry/angle.h"
#include "positions/line/line_candidate.h"
#include "positions/line/percent_placement.h"
#include "positions/line/straight/same_symbol_lines.h"
#include "positions/line/straight/side_offsets.h"
#include "positions/line/straight/straight_sweep.h"
#include "text/measure/alignment.h"

namespace pondra {
namespace {

struct ChordPass {
  OutlineCase mode;
  ChordMethod method;
  LineOverrun overrun;
  // Refers to an object that outlives the single pass, so what one candidate finds is at hand for
  // the next and for later passes.
  SameSymbolCrossing& lastCrossing;
};

/// Moves a candidate from the middle of its chord to its side, and turns it along the chord or across it.
void OrientOnChord(Eng& eng, int ilab, OutlineCase mode, int side, LineCandidate& candidate) {
  const int ipos = candidate.ipos();
  const double chordAngle = ChordAngle(eng);
  if (!iprm_rb_lab_alg_prp(eng, ilab)) {
    const double lift = HalfHeightTowardsLine(eng, ilab, ipos, mode, side);
    // The shift uses the chord's own angle, before the text is turned upright, so a positive lift
    // is always to the left of the line's direction. On a chord at 180 degrees a lift of 5 moves
    // the text by 5 downwards on the map.
    candidate.position().cnt += RotateVector({0.0, lift}, ToRadians(chordAngle));
    candidate.TurnUpright(mode, chordAngle);
    return;
  }
  if (side != c_onLine) {
    OffsetReferenceBesideSegment(eng, ilab, ipos, mode, GapFromLine(eng, ilab), side, c_quarterTurnDegrees);
  }
  candidate.TurnUpright(mode, chordAngle - c_quarterTurnDegrees);
}

/// The side shows in the position's place only: the label does not count as standing off its line.
PositionIds ChordPositionIds(const StraightTrial& trial, LineOverrun overrun) {
  PositionIds ids = trial.Ids();
  ids.radId = overrun == LineOverrun::Allowed ? 1 : 0;
  ids.offId = c_onLine;
  ids.shiftOvlChrsRqd = true;
  return ids;
}

void MakeChordCandidate(Eng& eng, int ilab, const ChordPass& pass, const StraightTrial& trial) {
  // The measuring ids come first because the placement reads the label's size from them. The final
  // ids follow once the text is placed and turned.
  LineCandidate candidate(eng, ilab, trial.MeasuringIds(), trial.form.splitId);
  const int ipos = candidate.ipos();
  if (!trial.Lands(eng, [&] { PlaceLabelChordAtPercent(eng, ilab, ipos, pass.mode, trial.percent); })) return;
  OrientOnChord(eng, ilab, pass.mode, trial.side, candidate);
  TrlPsn_SetIds(eng, ilab, ipos, ChordPositionIds(trial, pass.overrun));

  if (trial.sweep.avoidsLineEnds && pass.overrun == LineOverrun::Forbidden && candidate.CoversLineEnd()) return;
  if (LabelRunsPastLineEnd(eng, ilab, ipos, OutlineCase::Placing, trial.percent, pass.overrun)) return;

  if (iprm_rb_lab_alg_prp(eng, ilab)) candidate.AnchorLeader();
  // Balancing can move the text, so the bounds are stored after it and the crossing test comes
  // last. The tests above come first and spare rejected candidates the search for a free place.
  BalanceChordPosition(eng, ilab, pass.method, trial.form.splitNumber, candidate);
  candidate.StoreBounds();
  if (!LabelCrossesSameSymbolLine(eng, ilab, candidate, pass.lastCrossing)) candidate.Keep();
}

void GenerateLineChordPositions(Eng& eng, int ilab, int sideChoice, const ChordPass& pass) {
  SweepStraightTrials(eng, ilab, ChooseOffsetSides(eng, ilab, SideOrder::Fixed, sideChoice),
                      JustificationOrder::PlaceByPlace,
                      [&](const StraightTrial& trial) { MakeChordCandidate(eng, ilab, pass, trial); });
}

}  // namespace

void GenerateLineMethod2Positions(Eng& eng, int ilab, OutlineCase mode, int sideChoice, ChordMethod method,
                                  bool& recorded) {
  // Declared outside the pass, so that it survives the retries with the fitting strategies.
  SameSymbolCrossing lastCrossing;
  GenerateLinePositions(eng, ilab, WantedPositions::Two, recorded, [&](LineOverrun overrun) {
    GenerateLineChordPositions(eng, ilab, sideChoice, {mode, method, overrun, lastCrossing});
  });
}

}  // namespace pondra

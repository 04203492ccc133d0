#include "positions/line/straight/cleared_chords.h"

#include <algorithm>

#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "geometry/path/path.h"
#include "geometry/straight_line.h"
#include "model/style/font.h"
#include "positions/common/label_generation.h"
#include "positions/line/line_candidate.h"
#include "positions/line/percent_placement.h"
#include "positions/line/straight/side_offsets.h"
#include "positions/line/straight/straight_sweep.h"
#include "positions/path/chord_cursor.h"
#include "support/numeric.h"
#include "support/percent.h"

namespace pondra {
namespace {

constexpr double c_scorePerTextHeight = 5.0;

void MakeClearedCandidate(Eng& eng, int ilab, OutlineCase mode, LineOverrun overrun, const StraightTrial& trial) {
  LineCandidate candidate(eng, ilab, trial.MeasuringIds(), trial.form.splitId);
  const int ipos = candidate.ipos();
  const double gap = GapFromLine(eng, ilab);
  const double distance = HalfHeightTowardsLine(eng, ilab, ipos, mode, trial.side) + gap;

  PositionIds ids = trial.Ids();
  ids.shiftOvlChrsRqd = true;
  TrlPsn_SetIds(eng, ilab, ipos, ids);

  if (!trial.Lands(eng, [&] { PlaceChordBesideLine(eng, ilab, ipos, trial.percent, overrun); })) return;
  candidate.TurnUpright(OutlineCase::CharacterBoxes, ChordAngle(eng));
  OffsetReferenceBesideChord(eng, ilab, ipos, distance, trial.side);
  if (trial.sweep.avoidsLineEnds && overrun == LineOverrun::Forbidden && candidate.CoversLineEnd()) return;

  candidate.AnchorLeader();
  candidate.position().geomScore = ScoreChordStraddle(eng, ilab, trial.side == c_leftOfLine ? gap : -gap);
  candidate.StoreBounds();
  candidate.Keep();
}

void GenerateClearedChordPositions(Eng& eng, int ilab, OutlineCase mode, int sideChoice, LineOverrun overrun) {
  SweepStraightTrials(eng, ilab, ChooseOffsetSides(eng, ilab, SideOrder::Fixed, sideChoice),
                      JustificationOrder::ZoneByZone,
                      [&](const StraightTrial& trial) { MakeClearedCandidate(eng, ilab, mode, overrun, trial); });
}

}  // namespace

void GenerateLineMethod8Positions(Eng& eng, int ilab, OutlineCase mode, int sideChoice, bool& recorded) {
  GenerateLinePositions(eng, ilab, WantedPositions::One, recorded, [&](LineOverrun overrun) {
    GenerateClearedChordPositions(eng, ilab, mode, sideChoice, overrun);
  });
  RecordLabelHasPositions(eng, ilab, recorded);
}

int32_t ScoreChordStraddle(const Eng& eng, int ilab, double offset) {
  const PathPlace& start = eng.chordCursor().g_chordStart;
  const PathPlace& end = eng.chordCursor().g_chordEnd;
  const CoordArrays line = FeatureCoordArrays(eng, LabelFeatureIndex(eng, ilab)).coords();
  const int numVertices = std::min(end.segment, line.Size()) - start.segment + 1;
  if (start.point == end.point || numVertices <= 0) return 0;

  const SignedDistanceRange reach =
      LineEquationRange(start.point, end.point, line.Slice(start.segment - 1, numVertices));
  const double straddle = std::min(reach.max - offset, offset - reach.min);
  if (straddle < 0.0) return 0;
  return TruncateToInt(QuotientOrZero(c_scorePerTextHeight * straddle, Lab_Font(eng, ilab)->TextHeight()));
}

}  // namespace pondra

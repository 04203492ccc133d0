#include "positions/line/straight/cleared_chords.h"

#include <algorithm>
#include <vector>

#include "engine/paths/chord_cursor.h"
#include "engine/records/fit_scale_state.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "geometry/path/path.h"
#include "geometry/straight_line.h"
#include "layout/label_work_record.h"
#include "model/style/font.h"
#include "positions/common/label_generation.h"
#include "positions/line/line_candidate.h"
#include "positions/line/percent_placement.h"
#include "positions/line/straight/side_offsets.h"
#include "positions/line/straight/straight_sweep.h"
#include "support/numeric.h"
#include "support/percent.h"

namespace pondra {
namespace {

constexpr double c_scorePerTextHeight = 5.0;

bool AtFullSize(const Eng& eng) {
  const FitScale& scale = eng.fitScale();
  return scale.m_widthPercent == c_fullSizePercent && scale.m_heightPercent == c_fullSizePercent;
}

/// How far the middle of the label's text lies from the line on each side, for each form of its text. A label that is
/// neither laid along a street, nor in part mode, nor measured by the host has the same measures at every position of
/// one form, so within one sweep each is measured once. The measuring loads the label's measures, which placing the
/// chord loads again at once. At a reduced size the measures follow, in their last bits, what the last layout left in
/// the label's block, so they are taken afresh each time.
class SideDistances {
 public:
  SideDistances(const Eng& eng, int ilab) {
    const RawLabel& label = LabelObject(eng, ilab);
    m_alikeAtEveryPosition = !IsLaidAlongStreet(eng, ilab) && !label.IsPartMode() && !label.GetFormatted();
  }

  double Of(Eng& eng, int ilab, int ipos, OutlineCase mode, const StraightTrial& trial) {
    if (!m_alikeAtEveryPosition || !AtFullSize(eng) || IsPlainRun(eng))
      return HalfHeightTowardsLine(eng, ilab, ipos, mode, trial.side);
    const Key key{trial.side, trial.form.splitNumber, trial.form.splitId};
    const auto known = std::ranges::find(m_known, key, &Known::key);
    if (known != m_known.end()) return known->distance;
    const double distance = HalfHeightTowardsLine(eng, ilab, ipos, mode, trial.side);
    m_known.push_back({key, distance});
    return distance;
  }

 private:
  struct Key {
    int side;
    int splitNumber;
    int splitId;
    bool operator==(const Key&) const = default;
  };
  struct Known {
    Key key;
    double distance;
  };

  bool m_alikeAtEveryPosition;
  std::vector<Known> m_known;
};

void MakeClearedCandidate(Eng& eng, int ilab, OutlineCase mode, LineOverrun overrun, const StraightTrial& trial,
                          SideDistances& sideDistances) {
  LineCandidate candidate(eng, ilab, trial.MeasuringIds(), trial.form.splitId);
  const int ipos = candidate.ipos();
  const double gap = GapFromLine(eng, ilab);
  const double distance = sideDistances.Of(eng, ilab, ipos, mode, trial) + gap;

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
  // Each candidate loads the label's measures to lay its chord, and again to be laid out; none measures it afresh.
  const LabelMeasuresHeld measures(eng);
  SideDistances sideDistances(eng, ilab);
  SweepStraightTrials(
      eng, ilab, ChooseOffsetSides(eng, ilab, SideOrder::Fixed, sideChoice), JustificationOrder::ZoneByZone,
      [&](const StraightTrial& trial) { MakeClearedCandidate(eng, ilab, mode, overrun, trial, sideDistances); });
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

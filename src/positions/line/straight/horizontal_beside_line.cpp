#include "positions/line/straight/horizontal_beside_line.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/paths/working_path_memos.h"
#include "engine/paths/working_paths.h"
#include "engine/records/corner_state.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "geometry/angle.h"
#include "geometry/index/ordered_box_tree.h"
#include "geometry/path/polyline.h"
#include "geometry/quad.h"
#include "layout/measures/label_size.h"
#include "layout/path/base_path.h"
#include "layout/path/path_points.h"
#include "positions/line/line_candidate.h"
#include "positions/line/line_frame.h"
#include "positions/line/straight/horizontal_on_line.h"
#include "positions/line/straight/side_offsets.h"
#include "positions/line/straight/straight_sweep.h"
#include "text/measure/stacking.h"

namespace pondra {
namespace {

constexpr int32_t c_scorePerCrossing = 5;

/// A line of fewer segments is scanned whole for each position, which costs little more than finding its runs would.
constexpr int c_leastSegmentsInRuns = 256;

/// The boxes of the segments of a long line, kept while its points are shared with the line given; null for a short
/// line and in a plain run.
const OrderedBoxTree* SegmentBoxesOf(Eng& eng, const Polyline& line) {
  if (line.Size() - 1 < c_leastSegmentsInRuns) return nullptr;
  SegmentBoxesMemo& memo = eng.workingPaths().memos->segmentBoxes;
  const Shortcuts shortcuts = RunShortcuts(eng);
  if (const OrderedBoxTree* const kept = memo.Find(line, shortcuts)) return kept;
  // A group that starts at a coordinate that is no number has that for a bound, which a union of the groups drops, and
  // with it the other segments of that group; such a line is counted segment by segment.
  const auto isNoNumber = [](Point2D point) { return std::isnan(point.x) || std::isnan(point.y); };
  if (std::ranges::any_of(line.points(), isNoNumber)) return nullptr;
  std::vector<Envelope> boxes;
  boxes.reserve(static_cast<size_t>(line.Size() - 1));
  for (int vertex = 1; vertex < line.Size(); ++vertex) {
    boxes.push_back(UnionEnvelope(EnvelopeFromPoint(line[vertex - 1]), line[vertex]));
  }
  return memo.Keep({line}, OrderedBoxTree(boxes), shortcuts);
}

int32_t ScoreSearchBoxCrossings(Eng& eng, int ilab, const Polyline& line) {
  if (LabelObject(eng, ilab).referenceLine() > 0) return 0;
  return c_scorePerCrossing * CountSegmentsCrossingBox(eng, line, eng.corners().g_searchBox);
}

/// Takes a position from `g_chordStart` to its side of the line.
void StandBesideLine(Eng& eng, int ilab, int ipos, int side) {
  constexpr OutlineCase onLine = OutlineCase::CharacterBoxes;
  SetPositionFromReferencePoint(eng, ilab, ipos, onLine, eng.chordCursor().g_chordStart.point);
  RotatePositionAboutReference(eng, ilab, ipos, onLine, LineAngleForPosition(eng, ilab, ipos));

  const Segment segment = CurrentLineSegment(eng, ilab);
  OffsetReferenceBesideSegment(eng, ilab, ipos, OutlineCase::Placing, GapFromLine(eng, ilab), side,
                               DirectionAngleDegrees(segment.start, segment.end));
  ShiftReferenceAlongSegment(eng, ilab, ipos, OutlineCase::Placing);
}

void MakeBesideCandidate(Eng& eng, int ilab, const Polyline& line, const StraightTrial& trial) {
  const AlongPath place{static_cast<double>(trial.percent)};
  if (!trial.Lands(eng, [&] { PointAtPathPercent(eng, line, place, rprm_rb_lab_ovr_max(eng, ilab)); })) return;

  PositionIds ids = trial.Ids();
  ids.justification = ids.splId != c_unsplit ? SideJustificationOfStack(eng, ilab, trial.side) : c_justifyCentre;
  LineCandidate candidate(eng, ilab, ids, trial.form.splitId);
  StandBesideLine(eng, ilab, candidate.ipos(), trial.side);
  if (trial.sweep.avoidsLineEnds && candidate.CoversLineEnd()) return;

  candidate.AnchorLeader();
  candidate.EnsureLaidOut();
  candidate.StoreBounds();
  candidate.position().geomScore = ScoreSearchBoxCrossings(eng, ilab, line);
  candidate.Keep();
}

void GenerateHorizontalPositionsBesideLine(Eng& eng, int ilab, int sideChoice) {
  // A copy, since text that bends with the graticule is laid out on working path 1.
  const Polyline line = WholeFeatureLine(eng, LabelFeatureIndex(eng, ilab));
  SweepStraightTrials(eng, ilab, ChooseOffsetSides(eng, ilab, SideOrder::Fixed, sideChoice), JustificationOrder::None,
                      [&](const StraightTrial& trial) { MakeBesideCandidate(eng, ilab, line, trial); });
}

}  // namespace

void GenerateLineMethod7Positions(Eng& eng, int ilab, int sideChoice, bool& recorded) {
  GenerateLinePositions(eng, ilab, WantedPositions::Two, recorded, [&](LineOverrun overrun) {
    if (overrun == LineOverrun::Forbidden) GenerateHorizontalPositionsBesideLine(eng, ilab, sideChoice);
  });
}

int SideJustificationOfStack(const Eng& eng, int ilab, int side) {
  const StackJustification wanted = iprm_rb_lab_spl_jus(eng, ilab);
  if (wanted != StackJustification::BySide && wanted != StackJustification::LeftOrRight) {
    return StackedJustificationRange(eng, ilab).first;
  }
  const Segment segment = CurrentLineSegment(eng, ilab);
  const bool rises = segment.end.y >= segment.start.y;
  return (side == c_leftOfLine) == rises ? c_justifyRight : c_justifyLeft;
}

int32_t CountSegmentsCrossingBox(Eng& eng, const Polyline& line, const Envelope& box) {
  int32_t crossings = 0;
  const auto count = [&](size_t segment) {
    const int end = static_cast<int>(segment) + 1;
    if (SegmentCrossesBox(line[end - 1], line[end], box)) ++crossings;
  };
  if (const OrderedBoxTree* const segments = SegmentBoxesOf(eng, line)) {
    // A segment whose box lies within that of a run, or of a group of runs, that is clear of the box is clear of it
    // too, and SegmentCrossesBox finds that it does not cross.
    segments->ForEachInOrder([&box](const Envelope& group) { return EnvelopesDisjoint(group, box); }, count);
  } else {
    for (size_t segment = 0; segment + 1 < static_cast<size_t>(line.Size()); ++segment) count(segment);
  }
  return crossings;
}

bool SegmentCrossesBox(Point2D start, Point2D end, const Envelope& box) {
  if (EnvelopesDisjoint(UnionEnvelope(EnvelopeFromPoint(start), end), box)) return false;
  const Quad outline = QuadFromEnvelope(box);
  for (int corner = 0; corner < Quad::c_numCorners; ++corner) {
    const Segment edge = QuadEdge(outline, corner);
    if (SegmentsCrossStrictly(start, end, edge.start, edge.end)) return true;
  }
  return false;
}

}  // namespace pondra

/*
 * Walks a copy of working path 1 in steps of 5 percent and lays a small grid of text centres about
 * each stop. `ForEachGridPlace` supplies the place and its score, `LineGrid` makes one candidate
 * of it for each column, row and text form, and `KeepGridCandidate` lays out, tests and stores
 * that candidate. The sizes of the forms are read from the label's work record once, before the
 * walk starts. Lower scores are better. Results pass between the steps through engine state: the
 * chord cursor, the search box and the distance cutoff.
 */
#include "positions/line/line_regeneration.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/paths/working_paths.h"
#include "engine/records/corner_state.h"
#include "engine/records/work_record_state.h"
#include "engine/run/map_extent.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/label_parameters.h"
#include "layout/label_work_record.h"
#include "layout/measures/distance_cutoffs.h"
#include "layout/measures/label_distances.h"
#include "layout/path/path_points.h"
#include "layout/shape_cache.h"
#include "positions/line/line_candidate.h"
#include "positions/line/line_frame.h"
#include "positions/point/position_classes.h"
#include "text/fitting/fit_scale.h"
#include "text/measure/alignment.h"

namespace pondra {
namespace {

constexpr int c_percentStep = 5;
constexpr int c_lastPercent = 100;

constexpr int c_percentPerBand = 10;
constexpr int32_t c_scorePerBand = 10;
constexpr int c_maxGridDistance = 16;
constexpr int32_t c_coversEndScore = 100;

/// The text on one line or split.
struct GridForm {
  PositionIds ids;
  double width = 0.0;
  double height = 0.0;
};

// The two flags of the split test serve as loop bounds. An optional split gives the split text and
// then the single line, a forced one the split text alone, and a label without a split the single
// line. When the label is not stacked, the split form has the split sizes but keeps the ids of an
// unsplit text.
std::vector<GridForm> GridForms(const Eng& eng, int ilab) {
  const RawLabel& label = LabelObject(eng, ilab);
  const SplitSeparatorTest split = label.TestSplitSeparator();
  std::vector<GridForm> forms;
  for (int splitNumber = split.hasSplit; splitNumber >= split.forced; --splitNumber) {
    PositionIds ids{.zoneId = c_gridZoneId, .psnId = c_gridPsnId};
    if (splitNumber != 0 && label.stacked) {
      ids.splId = c_splitInHalves;
      ids.justification = GetPointPositionClassLimit(eng, ilab);
    }
    forms.push_back({ids, eng.workRecord().WholeWidth(splitNumber), eng.workRecord().WholeHeight(splitNumber)});
  }
  return forms;
}

/// By bands of 10 percent on either side of the line's middle.
int32_t ScoreOfPlace(int percent) {
  // The division rounds up, so a band includes its outer edge. With the middle at 50, percent 50
  // scores 0, 45 and 40 score 10, 35 scores 20, and both ends score 50.
  const int fromMiddle = std::abs(static_cast<int>(c_middlePercent) - percent);
  return c_scorePerBand * ((fromMiddle + c_percentPerBand - 1) / c_percentPerBand);
}

class LineGrid {
 public:
  LineGrid(Eng& eng, int ilab, ReevaluationLevel level)
      : m_eng(eng),
        m_ilab(ilab),
        m_level(level),
        m_columns(GridLinesFromCentre(level == ReevaluationLevel::Untested ? 1 : eng.quality().iqlt_lgr_1)),
        m_rows(GridLinesFromCentre(level == ReevaluationLevel::Untested ? 1 : eng.quality().iqlt_lgr_2)),
        m_forms(GridForms(eng, ilab)) {}

  // Only the centre moves over the grid. The anchor goes along unchanged, because the text is
  // later tested against the place on the line that it stands for. Five columns, three rows and
  // two forms make 30 candidates here, and 630 over the 21 places of a line.
  void AppendAround(Point2D anchor, int32_t placeScore) const {
    for (const GridLine& column : m_columns) {
      for (const GridLine& row : m_rows) {
        for (const GridForm& form : m_forms) {
          const Point2D centre = anchor + Point2D{column.share * form.width, row.share * form.height};
          Append(form.ids, anchor, centre, placeScore + ScoreInGrid(column, row));
        }
      }
    }
  }

 private:
  void Append(const PositionIds& ids, Point2D anchor, Point2D centre, int32_t score) const {
    LineCandidate candidate(m_eng, m_ilab, ids);
    TrialPosition& position = candidate.position();
    // The graticule's direction is taken at the shifted centre, not at the anchor, since it can
    // differ between the two. A label that does not follow the graticule stays horizontal and
    // needs no shift of its characters.
    const double angle = iprm_rb_lab_gtl(m_eng, m_ilab) ? LabelGraticuleAngle(m_eng, m_ilab, centre) : 0.0;
    position.cnt = centre;
    position.angle = static_cast<float>(angle);
    position.shiftOvlChrsRqd = angle != 0.0;
    if (!CanCompressOrReduceLabel(m_eng, m_ilab)) position.rdcFactor = {};

    KeepGridCandidate(m_eng, m_ilab, candidate, anchor, m_level, score);
  }

  Eng& m_eng;
  int m_ilab;
  ReevaluationLevel m_level;
  std::vector<GridLine> m_columns;
  std::vector<GridLine> m_rows;
  std::vector<GridForm> m_forms;
};

bool LaidPositionMeetsLevel(Eng& eng, int ilab, int ipos, Point2D anchor, ReevaluationLevel level) {
  if (level == ReevaluationLevel::Untested) return true;
  // Only whether the label reaches the anchor counts; a plain run measures the whole distance.
  bool apart = false;
  if (IsPlainRun(eng)) {
    // A cutoff left by an earlier measurement could falsify this distance, so it is cleared first.
    // It is cleared again below for whoever measures next, whichever branch ran.
    eng.distanceCutoffs().m_distCutoff = 0.0;
    apart = LabelPartsDistanceToPoint(eng, ilab, ipos, anchor) > 0.0;
  } else {
    apart = !LabelPartsReachPoint(eng, ilab, ipos, anchor);
  }
  eng.distanceCutoffs().m_distCutoff = 0.0;
  if (apart) return false;

  const Envelope& bounds = eng.corners().g_searchBox;
  return level == ReevaluationLevel::MeetsMap ? !EnvelopesDisjoint(eng.mapExtent(), bounds)
                                              : EnvelopeContainsEnvelope(eng.mapExtent(), bounds);
}

}  // namespace

std::vector<GridLine> GridLinesFromCentre(int count) {
  // An even count loses a line: 4 gives a reach of 1 and so three lines. A count of 5 gives the
  // steps 0, -1, 1, -2, 2 with the shares 0, -0.5, 0.5, -1, 1. With a count of 1 the loop does not
  // run, so nothing is divided by a reach of 0.
  const int reach = (count - 1) / 2;
  std::vector<GridLine> lines(1);
  for (int distance = 1; distance <= reach; ++distance) {
    for (const int steps : {-distance, distance}) lines.push_back({steps, static_cast<double>(steps) / reach});
  }
  return lines;
}

int32_t ScoreInGrid(const GridLine& column, const GridLine& row) {
  // The product is 0 along the centre row and the centre column. Steps 1 and 1 also score 0 by
  // integer division, 2 and 3 score 3, and 5 and 5 are capped at 16 and score 8.
  return std::min(std::abs(column.steps * row.steps), c_maxGridDistance) / 2;
}

void ForEachGridPlace(Eng& eng, const Polyline& line, const std::function<void(Point2D place, int32_t score)>& visit) {
  for (int percent = 0; percent <= c_lastPercent; percent += c_percentStep) {
    PointAtPathPercent(eng, line, {static_cast<double>(percent)});
    // The place is handed over by value, so the visitor may lay out labels that move the chord
    // cursor.
    visit(eng.chordCursor().g_chordStart.point, ScoreOfPlace(percent));
  }
}

void KeepGridCandidate(Eng& eng, int ilab, LineCandidate& candidate, Point2D anchor, ReevaluationLevel level,
                       int32_t score) {
  candidate.LayOut();
  if (!LaidPositionMeetsLevel(eng, ilab, candidate.ipos(), anchor, level)) return;

  // The ends are tested against the cells of the single characters.
  candidate.ForgetLayout();
  // Place and grid together add up to at most 50 + 8 in the regeneration, so the surcharge of 100
  // ranks every position that covers a line end behind all those that do not.
  candidate.position().geomScore = candidate.CoversLineEnd() ? score + c_coversEndScore : score;
  candidate.Keep();
}

void RegenerateLineLabelGrid(Eng& eng, int ilab, ReevaluationLevel level, bool& recorded) {
  // The positions take the first of the splits, which are those of another label until they are built.
  if (RawLabel& label = LabelObject(eng, ilab); label.IsPartMode()) BuildLabelSplits(label);
  // This has to come before the copy of the path below, or the grid would follow a parallel
  // instead of the label's line.
  RestoreLineAfterGraticule(eng, ilab);

  const LineGrid grid(eng, ilab, level);
  const LabelWorkTableGuard shapeCache(eng, ilab);
  // Each candidate loads the measures of a label in part mode to be laid out at its grid place, mostly for the same
  // lines as the last, which it would stack again character by character.
  std::optional<LabelMeasuresHeld> measures;
  if (LabelObject(eng, ilab).IsPartMode()) measures.emplace(eng);
  // A copy, since text that bends with the graticule is laid out on working path 1.
  const Polyline line = WorkingPath(eng, c_basePathSlot);
  ForEachGridPlace(eng, line, [&](Point2D place, int32_t score) { grid.AppendAround(place, score); });
  RecordLabelHasPositions(eng, ilab, recorded);
}

}  // namespace pondra

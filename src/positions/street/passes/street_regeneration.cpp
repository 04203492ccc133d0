/*
 * Builds straight trial positions for a street label by walking its line and laying a small grid
 * of centres around each place reached. Every grid point is tried with each permitted form of the
 * text, and each candidate goes on with a score that adds the place's share to the grid's. Splits
 * are built before the forms are read, and the walk needs the label's street in the base path.
 */
#include "positions/street/passes/street_regeneration.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/paths/working_paths.h"
#include "engine/records/work_record_state.h"
#include "engine/run/quality_settings.h"
#include "engine/store/label_parameters.h"
#include "layout/path/path_points.h"
#include "layout/shape_cache.h"
#include "layout/words/word_measures.h"
#include "positions/line/line_candidate.h"
#include "positions/line/line_regeneration.h"
#include "positions/point/position_classes.h"
#include "text/measure/alignment.h"

namespace pondra {
namespace {

/// The text on one line, or split.
struct GridForm {
  int split = 0;
  PositionIds ids;
  double width = 0.0;
  double height = 0.0;
};

// Counts down from the split form to the one-line form. A text with an optional split gives forms
// 1 and 0, a forced split gives 1 alone, and a text without one gives 0 alone.
std::vector<GridForm> GridForms(const Eng& eng, int ilab) {
  const SplitSeparatorTest split = LabelObject(eng, ilab).TestSplitSeparator();
  const int justification = split.hasSplit ? GetPointPositionClassLimit(eng, ilab) : 0;
  std::vector<GridForm> forms;
  for (int form = split.hasSplit; form >= static_cast<int>(split.forced); --form) {
    PositionIds ids{.zoneId = c_gridZoneId, .psnId = c_gridPsnId};
    if (form != 0) {
      ids.splId = c_splitInHalves;
      ids.justification = justification;
    }
    forms.push_back({form, ids, eng.workRecord().WholeWidth(form), eng.workRecord().WholeHeight(form)});
  }
  return forms;
}

// Reads the grid lines, text sizes and label settings once, so these must hold for the whole walk.
// An untested label gets the smallest grid request, 1 each way; other levels take theirs from the
// quality settings.
class StreetGrid {
 public:
  StreetGrid(Eng& eng, int ilab, ReevaluationLevel level)
      : m_eng(eng),
        m_ilab(ilab),
        m_level(level),
        m_columns(GridLinesFromCentre(level == ReevaluationLevel::Untested ? 1 : eng.quality().iqlt_sgr_1)),
        m_rows(GridLinesFromCentre(level == ReevaluationLevel::Untested ? 1 : eng.quality().iqlt_sgr_2)),
        m_forms(GridForms(eng, ilab)),
        m_followsGraticule(iprm_rb_lab_gtl(eng, ilab)),
        m_anchored(LabelObject(eng, ilab).LeadsToFeatureAt(0.0)) {}

  void AppendAround(Point2D anchor, int32_t placeScore) const {
    for (const GridLine& column : m_columns) {
      for (const GridLine& row : m_rows) {
        for (const GridForm& form : m_forms) {
          // Shares scale with the form's own size: at share 0.5, a text 40 wide has its centre 20
          // from the anchor.
          const Point2D centre = anchor + Point2D{column.share * form.width, row.share * form.height};
          Append(form, anchor, centre, placeScore + ScoreInGrid(column, row));
        }
      }
    }
  }

 private:
  void Append(const GridForm& form, Point2D anchor, Point2D centre, int32_t score) const {
    // The angle is taken at the anchor, not at the shifted centre, so all candidates around one
    // place are parallel.
    const double angle = m_followsGraticule ? LabelGraticuleAngle(m_eng, m_ilab, anchor) : 0.0;
    PositionIds ids = form.ids;
    ids.shiftOvlChrsRqd = angle != 0.0;
    LineCandidate candidate(m_eng, m_ilab, ids, form.split);
    TrialPosition& position = candidate.position();
    // Measuring words needs the candidate's index, so the candidate is made first.
    position.layout.Edit().numWords = static_cast<int16_t>(MeasureLabelWords(m_eng, m_ilab, candidate.ipos()));
    position.cnt = centre;
    position.angle = static_cast<float>(angle);
    SetPositionFtrAnchor(m_eng, m_ilab, candidate.ipos(), m_anchored);

    KeepGridCandidate(m_eng, m_ilab, candidate, anchor, m_level, score);
  }

  Eng& m_eng;
  int m_ilab;
  ReevaluationLevel m_level;
  std::vector<GridLine> m_columns;
  std::vector<GridLine> m_rows;
  std::vector<GridForm> m_forms;
  bool m_followsGraticule;
  bool m_anchored;
};

}  // namespace

void RegenerateStreetLabelGrid(Eng& eng, int ilab, ReevaluationLevel level, bool& recorded) {
  // The positions take the first of the splits, which are those of another label until they are built.
  if (RawLabel& label = LabelObject(eng, ilab); label.IsPartMode()) BuildLabelSplits(label);

  const StreetGrid grid(eng, ilab, level);
  const LabelWorkTableGuard shapeCache(eng, ilab);
  const Polyline line = WorkingPath(eng, c_basePathSlot);
  ForEachGridPlace(eng, line, [&](Point2D place, int32_t score) { grid.AppendAround(place, score); });
  RecordLabelHasPositions(eng, ilab, recorded);
}

}  // namespace pondra

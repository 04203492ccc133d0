#include "positions/area/inside/interior_sweep.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_rotation.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/part_mask_memo.h"
#include "geometry/angle.h"
#include "layout/label_work_record.h"
#include "layout/measures/label_measures.h"
#include "layout/shape_cache.h"
#include "model/features/area/prepared_areas.h"
#include "model/features/feature.h"
#include "model/features/feature_tables.h"
#include "positions/area/area_candidate.h"
#include "positions/area/area_search.h"
#include "positions/area/area_size_checks.h"
#include "positions/area/rank_scores.h"
#include "positions/area/score_raises.h"
#include "positions/filter/own_area.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/area/marked_cells.h"
#include "support/bit_key.h"
#include "support/exact_memo.h"
#include "support/scoped_restore.h"
#include "text/fitting/label_predicates.h"
#include "text/measure/alignment.h"
#include "text/measure/dimension_tables.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

// A position with more than this percentage of its outline outside the area gets rank 1, or rank 2.
constexpr double c_slightOverrunPercent = 25.0;
constexpr double c_heavyOverrunPercent = 50.0;

/// From this many splits on, the first is not tried at a cell outside the area.
constexpr int c_manySplits = 4;

/// Centred, and then flush left and flush right.
constexpr ScanRange c_allJustifications{3, 5};

enum class Site {
  Centre,
  Cell,
  OutsideCell,  ///< A marked cell that has been left to a lesser area within this one.
};

/// The steps by which the label is moved off each point. The last step is half its size.
struct OffsetGrid {
  ScanRange columns;
  ScanRange rows;
};

OffsetGrid OffsetGridFor(const QualitySettings& quality, OverrunStage stage) {
  if (stage != OverrunStage::Second) return {};
  return {{-quality.iqlt_acs_1, quality.iqlt_acs_1, quality.iqlt_acs_3},
          {-quality.iqlt_acs_2, quality.iqlt_acs_2, quality.iqlt_acs_3}};
}

double StepLength(double labelSize, const ScanRange& steps) {
  return steps.last == 0 ? 0.0 : labelSize / (2 * steps.last);
}

/// Leaves out the form with the fewest lines, where there are others.
TextForms WithoutWidestForm(TextForms forms) {
  if (forms.splitIds.first == 0 && forms.splitIds.last + 1 >= c_manySplits) {
    forms.splitIds.first = 1;
  } else if (forms.variants.first == 1) {
    forms.variants.last = 1;
  }
  return forms;
}

/// All that the layout of a trial position and its test against the area read of the position.
BitKey KeyOfTrial(const TrialPosition& position, const LineBreaking& form) {
  BitKey key;
  key.Add(position.cnt.x).Add(position.cnt.y).Add(position.spl);
  key.Add(position.rdcFactor.width).Add(position.rdcFactor.height).Add(position.angle).Add(position.splVariant);
  key.Add(form.splitId).Add(form.variant).Add(form.justification);
  return key;
}

/// What the kit keeps of a position turned away: only that it was.
struct TurnedAway {};

class Sweeper {
 public:
  Sweeper(Eng& eng, int ilab, const InteriorSweep& sweep)
      : m_eng(eng),
        m_ilab(ilab),
        m_iftr(LabelFeatureIndex(eng, ilab)),
        m_sweep(sweep),
        m_offsets(OffsetGridFor(eng.quality(), sweep.overrun.stage)),
        m_overrunDistance(AreaOverrunDistance(eng, ilab, sweep.overrun.shift)),
        m_followsGraticule(IsHorizontal() && iprm_rb_lab_gtl(eng, ilab)),
        m_plain(IsPlainRun(eng)) {}

  void Run() {
    if (MayOverrun()) PrepareOverrunOutline(m_eng, m_ilab, m_overrunDistance);
    const AreaSearchScope search(m_eng, m_iftr, m_sweep.overrun.stage, m_sweep.marginPercent);
    const LabelWorkTableGuard shapeCache(m_eng, m_ilab);
    // Each position of a label in part mode loads its measures again to be laid out from a kept shape, mostly for the
    // same lines as the last, which it would stack again character by character.
    std::optional<LabelMeasuresHeld> measures;
    if (LabelObject(m_eng, m_ilab).IsPartMode() && !m_plain) measures.emplace(m_eng);

    const LocalAreaGrid& grid = m_eng.localAreaGrid();
    TryForms(grid.g_areaCentre, Site::Centre);
    for (auto cell = FindTopmostMarkedCell(m_eng); cell; cell = NextMarkedCellInRow(m_eng, *cell)) {
      TryForms(grid.CentreOf(*cell), IsOutsideCell(*cell) ? Site::OutsideCell : Site::Cell);
    }
  }

 private:
  bool IsHorizontal() const { return !m_sweep.turn; }
  bool MayOverrun() const { return m_sweep.overrun.stage != OverrunStage::None; }

  bool IsOutsideCell(GridCell cell) const {
    const LocalAreaGrid& grid = m_eng.localAreaGrid();
    const CellRect& window = grid.window;
    const CellRect inner{window.firstColumn + 1, window.firstRow + 1, window.lastColumn - 1, window.lastRow - 1};
    return IsHorizontal() && !MayOverrun() && inner.Contains(cell.column, cell.row) && grid.work[cell] == 0;
  }

  void TryForms(Point2D point, Site site) {
    const TextForms forms = site == Site::OutsideCell ? WithoutWidestForm(m_sweep.forms) : m_sweep.forms;
    for (const int splitId : forms.splitIds) {
      for (const int variant : forms.variants) TryOffsets(point, site, splitId, variant);
    }
  }

  void TryOffsets(Point2D point, Site site, int splitId, int variant) {
    ScanRange justifications = JustificationsOfVariant(m_eng, m_ilab, variant);
    if (site == Site::OutsideCell && justifications == c_allJustifications) ++justifications.first;

    const double height = variant == 0 ? GetLabelDimY1(m_eng, m_ilab) : GetLabelDimY2(m_eng, m_ilab);
    const double columnStep = StepLength(GetLabelTextWidth(m_eng, m_ilab, variant), m_offsets.columns);
    const double rowStep = StepLength(height, m_offsets.rows);
    for (const int column : m_offsets.columns) {
      for (const int row : m_offsets.rows) {
        const Point2D shifted = point + Point2D{column * columnStep, row * rowStep};
        const Site shiftedSite = column == 0 && row == 0 ? site : Site::Cell;
        for (const int justification : justifications)
          TryPosition(shifted, shiftedSite, {splitId, variant, justification});
      }
    }
  }

  void TryPosition(Point2D point, Site site, const LineBreaking& form) {
    AreaCandidate candidate(m_eng, m_ilab, IdsOfForm(m_eng, m_ilab, form, m_sweep.overrun.stage));
    const int ipos = candidate.ipos();
    TrialPosition& position = candidate.position();
    if (!(m_plain ? ApplyForm(m_eng, m_ilab, ipos, form) : ApplyForm(m_eng, m_ilab, ipos, form, m_partMasks))) return;
    position.cnt = point;
    if (m_followsGraticule) position.angle = static_cast<float>(GetLabelBaselineDirection(m_eng, m_ilab, ipos).angle);

    // Where the steps of the offsets are far longer than the distances between the cells, or a whole number of them,
    // the offset points of one cell meet those of others: a position laid out from a kept shape, as all but the first
    // of a form are, that the area turned away is turned away again, since nothing that its test reads has changed.
    const bool keyed = m_offsetsMeet && candidate.HasKeptShape();
    BitKey key = keyed ? KeyOfTrial(position, form) : BitKey();
    if (keyed && m_turnedAway.Find(key, m_shortcuts)) return;

    candidate.LayOut();
    if (!(MayOverrun() ? KeepsToOverrun() : KeepsInside(ipos))) {
      if (keyed) m_turnedAway.Keep(std::move(key), TurnedAway{}, m_shortcuts);
      return;
    }
    candidate.SetAreaScore(AreaScore(ipos, form.justification));
    if (MayOverrun()) position.geomRank = site == Site::Centre ? c_joinsBestRank : OverrunRank(ipos);
    candidate.StoreBounds();
    if (!m_sweep.overrun.shift || CostOnMap(ipos) == 0) candidate.Keep();
  }

  bool KeepsInside(int ipos) const {
    const double margin = IsKind6Feature(m_eng, m_ilab) ? c_exactAreaFit : m_sweep.marginPercent;
    return IsLabelInsideAreaWithMargin(m_eng, m_ilab, ipos, margin);
  }

  bool KeepsToOverrun() {
    if (m_sweep.overrun.stage == OverrunStage::First && !IsLabelCentredInArea(m_eng, m_ilab)) return false;
    return IsLabelWithinOverrun(m_eng, m_ilab, m_overrunDistance);
  }

  int32_t AreaScore(int ipos, int justification) {
    const int32_t score = AreaScoreOfPosition(m_eng, m_ilab, ipos, justification);
    return IsHorizontal() && !MayOverrun() ? RaiseScoreOfSpreadText(m_eng, m_ilab, score) : score;
  }

  int8_t OverrunRank(int ipos) const {
    const double outside =
        TestLabelFitsOwnArea(m_eng, AreaFitMode::Measure, m_ilab, ipos, c_slightOverrunPercent).percent;
    if (outside > c_heavyOverrunPercent) return 2;
    return outside > c_slightOverrunPercent ? 1 : 0;
  }

  int32_t CostWhereItLies(int ipos) {
    return FeatureCostOnMap(m_eng, m_ilab, ipos, ScoreMode::Features, FeatureWeights::Unit);
  }

  /// The map's rasters are not turned, so the position is turned back to be scored on them.
  int32_t CostOnMap(int ipos) {
    const double turn = m_sweep.turn.value_or(0.0);
    if (turn == 0.0) return CostWhereItLies(ipos);

    TrialPosition& position = PositionAt(m_eng, m_ilab, ipos);
    const ScopedRestore keepPoint(position.cnt);
    const ScopedRestore keepAngle(position.angle);
    const ScopedRestore keepBounds(position.bounds);
    const double back = ToRadians(-turn);
    position.cnt = RotatePoint(position.cnt, m_eng.featureStore().m_rotationPivot, std::cos(back), std::sin(back));
    position.angle = static_cast<float>(position.angle - turn);
    return iprm_rb_lab_stretch_chr_spc(m_eng, m_ilab) ? CostInUnturnedArea(ipos, turn) : CostWhereItLies(ipos);
  }

  /// Spread text takes its width from the area, which therefore has to be turned back with it.
  int32_t CostInUnturnedArea(int ipos, double turn) {
    const WholeMapScope keepTurnedWindow(m_eng, m_iftr);
    const ScopedRestore keepIndexes(m_eng.preparedAreas().m_preparedAreaFtrs);
    const ScopedRestore keepSlot(m_eng.preparedAreas().m_areaRotated);
    const ScopedGeometry keepTurnedArea(FeatureObject(m_eng, m_iftr));
    RotateFeatureAboutPivot(m_eng, m_iftr, -turn);
    return CostWhereItLies(ipos);
  }

  Eng& m_eng;
  int m_ilab;
  int m_iftr;
  const InteriorSweep& m_sweep;
  OffsetGrid m_offsets;
  double m_overrunDistance;
  bool m_followsGraticule;
  /// Every position is laid out, given its breaks and loaded afresh.
  bool m_plain;
  /// The text of the label stays as it is throughout the sweep.
  PartMaskMemo m_partMasks;
  /// Only a grid of offsets brings positions of different points together.
  bool m_offsetsMeet = m_offsets.columns.last != 0 || m_offsets.rows.last != 0;
  /// The positions laid out from a kept shape that did not keep to the area, as `KeyOfTrial` tells them apart, all of
  /// them for the whole sweep.
  SearchMemo<TurnedAway> m_turnedAway;
  Shortcuts m_shortcuts = RunShortcuts(m_eng);
};

}  // namespace

void SweepAreaInterior(Eng& eng, int ilab, const InteriorSweep& sweep) { Sweeper(eng, ilab, sweep).Run(); }

}  // namespace pondra

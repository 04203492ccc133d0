/*
 * Sizes a text against a piece of the centre line, lays it on a fit and tests the result against
 * the area, for the generators that bend text or keep it level. `FitsPiece` measures whatever lies
 * in the centre line slot, so a line must have been traced there first. `LayOut` leaves its
 * findings in the engine's shared layout state, and `LiesInArea` reads them, so it speaks only of
 * the latest layout.
 */
#include "positions/area/curved/curve_search.h"

#include <algorithm>

#include "engine/paths/working_paths.h"
#include "layout/label_geometry.h"
#include "layout/layout_check_guard.h"
#include "positions/area/area_candidate.h"
#include "positions/area/curved/centre_line.h"
#include "raster/area/marked_cells.h"
#include "support/percent.h"
#include "support/scoped_restore.h"
#include "text/measure/dimension_tables.h"

namespace pondra {
namespace {

struct StretchStep {
  double below;
  double step;
};

// In ascending order, as the first row that the stretch is below decides. From 1 it goes 1.25,
// 1.5, 1.75, 2, then 2.5, since 2 is no longer below 2.
constexpr std::array<StretchStep, 3> c_stretchSteps{{{2.0, 0.25}, {5.0, 0.5}, {10.0, 1.0}}};
constexpr double c_largestStretchStep = 2.5;

}  // namespace

PositionIds CentreLineIds(CurveZone zone, int variant, int justification) {
  return {.zoneId = static_cast<int>(zone),
          .radId = 1,
          .splId = variant,
          .justification = justification,
          .crvId = 1,
          .shiftOvlChrsRqd = true,
          .psnId = c_middlePercent};
}

double NextStretch(double stretch) {
  for (const auto [below, step] : c_stretchSteps) {
    if (stretch < below) return stretch + step;
  }
  return stretch + c_largestStretchStep;
}

// `m_scope` is declared last because it takes the feature, stage and margin set before it.
CurveSearch::CurveSearch(Eng& eng, int ilab, OverrunStage stage, bool shift)
    : m_eng(eng),
      m_ilab(ilab),
      m_iftr(LabelFeatureIndex(eng, ilab)),
      m_stage(stage),
      m_marginPercent(AreaFitMarginPercent(eng, ilab)),
      m_overrunDistance(AreaOverrunDistance(eng, ilab, shift)),
      m_scope(eng, m_iftr, stage, m_marginPercent) {
  StartFromBuiltAreaGrid(eng);
  // A ring from an earlier generation may lie around the area as the other generator had turned it.
  if (overruns()) PrepareOverrunOutline(eng, ilab, m_overrunDistance);
}

double CurveSearch::TextWidth(int variant) const {
  if (variant == 0) return LabelDim(m_eng, m_ilab, DimX::TextWidth);
  return std::max(GetLabelDimX3(m_eng, m_ilab), GetLabelDimX4(m_eng, m_ilab));
}

bool CurveSearch::FitsPiece(int variant, PercentPair piece, double stretch) const {
  const double onePercent = FromPercent(PolylineLength(WorkingPath(m_eng, c_centreLineSlot)));
  return TextWidth(variant) <= (piece.to - piece.from) * onePercent * stretch * c_pieceAllowance;
}

bool CurveSearch::LayOut(AreaCandidate& candidate, const CentreLineFit& fit) const {
  // The layout is given only the position's index, so the fit has to be in the position before it
  // starts.
  StoreCentreLineFit(m_eng, m_ilab, candidate.ipos(), fit);
  LayoutControl& layout = m_eng.layout();
  const LayoutCheckGuard checked(m_eng);
  const ScopedRestore keepSwitch(layout.testAreaContainment);
  // With a margin, containment is left to the margin test in `LiesInArea`. The old switch comes
  // back on every return.
  layout.testAreaContainment = !hasMargin();
  BuildLabelGeometry(m_eng, m_ilab, OutlineCase::Placing, candidate.ipos(), c_expandedFootprint);
  return !layout.g_geometryFailed;
}

bool CurveSearch::LiesInArea(const AreaCandidate& candidate) const {
  return !m_eng.layout().leavesArea && IsLabelInsideAreaWithMargin(m_eng, m_ilab, candidate.ipos(), m_marginPercent);
}

}  // namespace pondra

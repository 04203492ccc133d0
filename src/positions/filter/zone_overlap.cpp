#include "positions/filter/zone_overlap.h"

#include <algorithm>

#include "engine/records/corner_state.h"
#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "features/obstacles/positions_extent.h"
#include "layout/label_geometry.h"
#include "layout/label_quads.h"
#include "model/style/box_properties.h"
#include "model/style/label_class.h"
#include "positions/filter/filter_step.h"
#include "positions/filter/label_reach_index.h"
#include "positions/filter/zone_grid.h"
#include "positions/filter/zone_grid_state.h"
#include "support/scoped_restore.h"

namespace pondra {
namespace {

/// The share of a cell of bare text that is taken off at each side.
constexpr double c_textCellShrink = 0.05;

void PrepareSearch(Eng& eng) {
  if (!IsZoneGridBuilt(eng)) BuildZoneGrid(eng);
  UpdateLabelReachIndex(eng);
}

/// The other placed labels that the zones do not keep apart from `ilab`, and that might reach into `box`.
bool IsCandidateOf(const Eng& eng, int ilab, int other) {
  const int chosen = ChosenPosition(eng, other);
  const bool placed = IsLabelActive(eng, other) && chosen >= 1 && chosen <= LabelPositionCount(eng, other);
  return other != ilab && placed && AreLabelZonesCompatible(eng, ilab, other);
}

std::span<const int> CandidatesNear(Eng& eng, int ilab, const Envelope& box) {
  std::vector<int>& candidates = eng.zoneGrid().candidates;
  FindLabelsReaching(eng, box, candidates);
  std::erase_if(candidates, [&](int other) { return !IsCandidateOf(eng, ilab, other); });
  return candidates;
}

/// The same, of the labels marked near a feature in `marked` alone. The labels marked last are the few near the
/// feature, where a search of the index would find nearly every label of the map when the box is as large as the map.
std::span<const int> MarkedCandidatesNear(Eng& eng, int ilab, const Envelope& box, NumberRange marked) {
  const std::vector<int>& nearMarked = eng.zoneGrid().nearMarked;
  const bool markedLast = !nearMarked.empty() && nearMarked.front() == marked.first &&
                          nearMarked.back() == marked.last && std::ranges::is_sorted(nearMarked);
  if (!markedLast || IsPlainRun(eng)) return CandidatesNear(eng, ilab, box);
  std::vector<int>& candidates = eng.zoneGrid().candidates;
  candidates.clear();
  for (const int other : nearMarked) {
    if (IsCandidateOf(eng, ilab, other) && LabelReaches(eng, other, box)) candidates.push_back(other);
  }
  return candidates;
}

/// Keeps other labels out of the shape cache, which the caller may hold open for its own.
class ShapeCachePause {
 public:
  explicit ShapeCachePause(Eng& eng) : m_restore(eng.shapeCache().m_workTableOn) {
    eng.shapeCache().m_workTableOn = false;
  }

 private:
  ScopedRestore<bool> m_restore;
};

double CellShrinkOf(const RawLabel& label) {
  const BoxProperties* const box = label.labelClass()->boxProperties();
  return box && box->type() != BoxType::None ? 0.0 : c_textCellShrink;
}

}  // namespace

bool TestOverlapInSameZone(Eng& eng, ZoneMode mode, int ilab, int ipos, NumberRange marked) {
  const bool markedOnly = mode == ZoneMode::MarkedLabels;
  if (markedOnly && (marked.first == 0 || marked.last == 0)) return false;
  PrepareSearch(eng);
  const ShapeCachePause pause(eng);

  BuildLabelGeometry(eng, ilab, OutlineCase::Placing, ipos);
  const Envelope box = eng.corners().g_searchBox;
  const double shrink = CellShrinkOf(LabelObject(eng, ilab));
  std::vector<Quad> cells = CurrentLabelQuads(eng);
  if (shrink != 0.0) {
    for (Quad& cell : cells) ScaleQuad(cell, 1.0 - 2.0 * shrink);
  }
  const QuadList cellList(cells);

  const std::span<const int> candidates =
      markedOnly ? MarkedCandidatesNear(eng, ilab, box, marked) : CandidatesNear(eng, ilab, box);
  return std::ranges::any_of(candidates, [&](int other) {
    if (markedOnly && (other < marked.first || other > marked.last || !GetLabelNearMark(eng, other))) return false;
    LazyLayout layout(eng, other, ChosenPosition(eng, other), OutlineCase::Placing);
    if (EnvelopesDisjoint(eng.corners().g_searchBox, box)) return false;
    layout.Build(OutlineCase::Placing);
    return LabelQuadsOverlapQuadList(eng, cellList, shrink);
  });
}

NumberRange MarkZoneLabelsNearFeature(Eng& eng, int ilab) {
  PrepareSearch(eng);
  const Envelope extent = LabelPositionsExtent(eng, ilab);
  const ShapeCachePause pause(eng);

  std::vector<int>& marked = eng.zoneGrid().nearMarked;
  for (const int other : marked) SetLabelNearMark(eng, other, false);
  marked.clear();

  for (const int other : CandidatesNear(eng, ilab, extent)) {
    const LazyLayout bounds(eng, other, ChosenPosition(eng, other), OutlineCase::Placing);
    if (!EnvelopesDisjoint(eng.corners().g_searchBox, extent)) SetLabelNearMark(eng, other, true);
  }
  return marked.empty() ? NumberRange{} : NumberRange{marked.front(), marked.back()};
}

bool GetLabelNearMark(const Eng& eng, int ilab) { return eng.labelStore().m_labZoneMark.GetOr(ilab) != 0; }

void SetLabelNearMark(Eng& eng, int ilab, bool near) {
  eng.labelStore().m_labZoneMark.GrowTo(ilab) = near;
  if (near) eng.zoneGrid().nearMarked.push_back(ilab);
}

}  // namespace pondra

/*
 * Keeps the laid-out corners of one label by variant and slot, so that another position can reuse
 * them with a shift and, if needed, a turn. The table is opened for a label first; after that
 * shapes are stored from the engine's corner arrays, looked up, and written back into those
 * arrays.
 */
#include "positions/common/layout/shape_cache.h"

#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "model/features/feature.h"
#include "positions/common/layout/corner_arrays.h"
#include "text/measure/alignment.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

constexpr int c_maxLabelsOfCachedFeature = 8;

/// The spacing of such a text follows the width of the area at each position.
bool IsSpreadAcrossArea(const Eng& eng, int ilab) {
  return LabelFeatureKind(eng, ilab) == PlacementKind::Area &&
         TextFormOf(LabelAlgOrDefault(eng, ilab)) != TextForm::Curved && iprm_rb_lab_stretch_chr_spc(eng, ilab);
}

/// Null while the cache is closed, and for a key that it has no slot for.
CachedShape* OpenSlot(const Eng& eng, int variant, int slot) {
  ShapeCache& cache = eng.shapeCache();
  // Variants count from 0 but slots from 1: slot 24 of variant 1 is `shapes[1][23]`, and slots 0
  // and 25 do not exist.
  const bool exists =
      variant >= 0 && variant < ShapeCache::c_numVariants && slot >= 1 && slot <= ShapeCache::c_numSlots;
  return cache.m_workTableOn && exists ? &cache.shapes[variant][slot - 1] : nullptr;
}

}  // namespace

void SetupLabelWorkTable(Eng& eng, int ilab) {
  ShapeCache& cache = eng.shapeCache();
  cache.m_workTableOn = !IsSpreadAcrossArea(eng, ilab) &&
                        LabelObject(eng, ilab).GetFeature()->GetNumLabels() <= c_maxLabelsOfCachedFeature;
  if (!cache.m_workTableOn) return;
  // Lookup goes by the label number, so shapes kept from an earlier opening for the same label
  // would still match if the slots were not emptied.
  for (auto& shapesOfVariant : cache.shapes) {
    for (CachedShape& shape : shapesOfVariant) shape.ilab = 0;
  }
}

LabelWorkTableGuard::LabelWorkTableGuard(Eng& eng, int ilab, bool wanted) : m_cache(eng.shapeCache()) {
  // When either condition fails, the cache keeps the state that it had.
  if (ilab != 0 && wanted) SetupLabelWorkTable(eng, ilab);
}

void StoreLabelGeometryCache(Eng& eng, int ilab, int ipos, int variant, int slot) {
  CachedShape* const shape = OpenSlot(eng, variant, slot);
  if (!shape) return;

  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  shape->ilab = ilab;
  if (LabelFeatureKind(eng, ilab) != PlacementKind::Street) shape->anchor = position.cnt;
  shape->angle = position.angle;
  shape->stretchedSpacing = position.Extra().spacing;
  shape->corners = eng.corners();
  for (int cell = 0; cell < shape->corners.CellCount(); ++cell) {
    const int offset = cell * Quad::c_numCorners;
    // The fourth corner is derived again from the first three: (0,0), (4,0), (5,2) give (1,2).
    const Quad laid = shape->corners.CellAt(offset);
    shape->corners.SetCellAt(offset, MakeParallelogram(laid[0], laid[1], laid[2]));
  }
}

const CachedShape* FindCachedShape(const Eng& eng, int ilab, int ipos, int variant, int slot) {
  const CachedShape* const shape = OpenSlot(eng, variant, slot);
  if (!shape || shape->ilab != ilab) return nullptr;
  // The angle is not compared, since a turned position can still use the shape. A different
  // spacing rules it out only for a text spread across its area.
  const bool sameSpacing = shape->stretchedSpacing == PositionAt(eng, ilab, ipos).Extra().spacing;
  return sameSpacing || !IsSpreadAcrossArea(eng, ilab) ? shape : nullptr;
}

void BuildLabelGeometryFromCache(Eng& eng, const CachedShape& shape, int ilab, int ipos) {
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  // A shape anchored at (10,20) and wanted at (13,18) moves by (3,-2). The cached corners are
  // copied first and stay unchanged for the next position.
  const Point2D shift = position.cnt - shape.anchor;
  CornerArrays& corners = eng.corners();
  corners = shape.corners;
  for (double& x : corners.g_xprm) x += shift.x;
  for (double& y : corners.g_yprm) y += shift.y;

  // The corners still stand at the cached angle, which is why it is passed on. Turning changes the
  // extent, so the bounds are then taken from the corners.
  if (shape.angle != position.angle) {
    RotatePositionCorners(eng, ilab, ipos, shape.angle);
    StorePositionBoundsFromCorners(eng, ilab, ipos);
    return;
  }
  // Without a turn the box only moves along, and no corner has to be read again.
  const Envelope& box = shape.corners.g_searchBox;
  corners.g_searchBox = {box.xmin + shift.x, box.ymin + shift.y, box.xmax + shift.x, box.ymax + shift.y};
}

}  // namespace pondra

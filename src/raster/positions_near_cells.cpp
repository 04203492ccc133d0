/*
 * Tells whether a label's trial positions come near given raster cells. The extent of the
 * positions is grown by a fraction of the block diagonal, turned into a rectangle of cells and
 * tested against the given one, so the answer is about bounding boxes and can be true where no
 * single position is near.
 */
#include "raster/positions_near_cells.h"

#include "engine/eng.h"
#include "engine/records/current_label_state.h"
#include "engine/run/change_tracking.h"
#include "engine/store/label_store.h"
#include "features/obstacles/positions_extent.h"
#include "model/labels/raw_label.h"
#include "raster/raster_window.h"

namespace pondra {
namespace {

/// How near a change must be to touch a label, in diagonals of a character.
constexpr double c_touchMargin = 0.25;

}  // namespace

bool LabelPositionsNearCells(Eng& eng, int ilab, const CellRect& cells) {
  if (!LabelObject(eng, ilab).HasPositions()) return false;
  // Taken before the block diagonal is read, because for a street label it makes that label's
  // block the current one.
  const Envelope positions = LabelPositionsExtent(eng, ilab, ExtentMode::AllPositions);
  return PositionsExtentNearCells(eng, positions, CurrentBlockDiagonal(eng), cells);
}

bool PositionsExtentNearCells(const Eng& eng, const Envelope& positions, double blockDiagonal, const CellRect& cells) {
  return WorldToRasterRect(eng, positions, c_touchMargin * blockDiagonal).Meets(cells);
}

double CurrentBlockDiagonal(const Eng& eng) {
  const CurrentLabelBlock& font = eng.currentLabel().block;
  return VectorLength(font.widthUnit, font.textHeight);
}

bool LabelTouchesChangedArea(Eng& eng, int ilab, int slotA, int slotB) {
  if (eng.changeTracking().m_wholeMapChanged) return true;
  const Envelope changed = UnionEnvelope(ChangesOfPass(eng, slotA), ChangesOfPass(eng, slotB));
  return LabelPositionsNearCells(eng, ilab, WorldToRasterRect(eng, changed));
}

}  // namespace pondra

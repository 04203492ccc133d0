/*
 * Adjusts character cells after a layout has written them, four corners to a cell in the order
 * bottom start, bottom end, top end, top start. Each cell takes its direction from its own first
 * two corners, so cells on a bent path move along their own axes. `ExpandCharacterQuads` pushes
 * the sides out by margins it has just measured, while `FitCellsToGlyphExtents` shifts only
 * bottoms and tops. Neither refreshes the search box, so bounds have to be stored after them.
 */
#include "layout/character_cells.h"

#include <algorithm>

#include "engine/records/corner_state.h"
#include "engine/records/current_label_state.h"
#include "engine/records/work_record_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "text/measure/characters/character_slots.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

/// While a street's words are being adjusted, the block is scaled already and must stay so.
void MeasureMargins(Eng& eng, int ilab, int variant, OutlineCase mode) {
  if (eng.workRecord().g_holdWordMeasure) {
    GetLabelBoxExtents(eng, ilab, mode, variant);
    return;
  }
  // The scale that `LayFootprint` opened has ended by the time the cells are grown, so the label
  // is scaled again just for this measuring.
  const ScopedLabelScale scaled(eng, ilab);
  GetLabelBoxExtents(eng, ilab, mode, variant);
}

/// Moves the corners of the cell behind the first `offset`, as far as the arrays hold them.
void MoveCorners(CornerArrays& corners, int offset, const std::array<Point2D, Quad::c_numCorners>& moves) {
  for (const Point2D move : moves) {
    if (++offset <= corners.Count()) corners.SetCorner(offset, corners.Corner(offset) + move);
  }
}

Point2D BaselineOfCell(const CornerArrays& corners, int offset) {
  return UnitDirection(corners.Corner(offset + 1), corners.Corner(std::min(offset + 2, corners.Count())));
}

void FitCell(Eng& eng, const CharSlot& slot, double textHeight) {
  CornerArrays& corners = eng.corners();
  if (!slot.drawn || slot.cornerOffset >= corners.Count()) return;

  const LabelCharRecord& character = eng.currentLabel().chars[slot.index];
  const Point2D down = RightNormal(BaselineOfCell(corners, slot.cornerOffset));
  // With a text height of 10, a `relativeLower` of -0.25 lifts the bottom by 2.5 and a
  // `relativeUpper` of 0.75 lifts the top by 2.5, since `down` times a negative amount points up.
  const Point2D bottom = down * (character.relativeLower * textHeight);
  const Point2D top = down * ((character.relativeUpper - 1.0) * textHeight);
  MoveCorners(corners, slot.cornerOffset, {bottom, bottom, top, top});
}

}  // namespace

void ExpandCharacterQuads(Eng& eng, int ilab, int variant, OutlineCase mode, int boxCount, int bufferCount) {
  MeasureMargins(eng, ilab, variant, mode);
  const CurrentLabel& current = eng.currentLabel();
  // A box extent of 2 and a buffer extent of 1, each counted once, make a 10 by 8 cell 16 by 14.
  const double growth = boxCount * current.g_labelBoxExtent + bufferCount * current.bufferExtent;
  if (growth == 0.0) return;

  CornerArrays& corners = eng.corners();
  for (int offset = 0; offset < corners.Count(); offset += Quad::c_numCorners) {
    const Point2D along = BaselineOfCell(corners, offset);
    const Point2D down = RightNormal(along);
    MoveCorners(corners, offset,
                {growth * (down - along), growth * (down + along), growth * (along - down), growth * (-along - down)});
  }
}

void FitCellsToGlyphExtents(Eng& eng, int ilab, int ipos) {
  // `FitCell` reads the characters of the current label, so the label is selected first.
  SelectCurrentLabel(eng, ilab);
  const double textHeight = GetPositionReductionFactors(eng, ilab, ipos).height * GetLabelFontHeight(eng, ilab);
  if (!IsLaidAlongStreet(eng, ilab)) {
    for (const CharSlot& slot : LabelCharSlots(eng, ilab, ipos)) FitCell(eng, slot, textHeight);
    return;
  }
  const TextSpan text = GetLabelCharRange(eng, ilab);
  for (int cell = text.first; cell <= text.last; ++cell) {
    FitCell(eng, ScanLabelCharWord(eng, cell, text.first), textHeight);
  }
}

}  // namespace pondra

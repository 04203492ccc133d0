/*
 * Turns a character's width and its start on a working path into a four-cornered cell in the
 * corner arrays. Placing a character sets the two ends of the engine's chord cursor, and the
 * writing of the cell reads them from there, so a chord must be current before a cell is written.
 * The block must have been prepared first, because the cell is centred with its half height. The
 * reading test afterwards works from the stored cells alone, not from the path.
 */
#include "layout/path/chord_cells.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine_options.h"
#include "engine/paths/working_paths.h"
#include "engine/records/corner_state.h"
#include "engine/records/current_label_state.h"
#include "engine/records/layout_state.h"
#include "engine/run/run_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "model/style/placement_properties.h"
#include "support/percent.h"
#include "support/text16.h"

namespace pondra {
namespace {

/// Down and to the right, so that a column of text reads forward as well as a row.
constexpr Point2D c_verticalScriptDirection{1.0 / std::numbers::sqrt2, -1.0 / std::numbers::sqrt2};

/// Raises the measured overrun, unless the layout has failed. Tells whether it goes on.
bool NoteOverrun(LayoutControl& layout, double excess) {
  if (layout.g_geometryFailed) return false;
  layout.g_measuredOverrun = std::max(layout.g_measuredOverrun, std::abs(excess));
  return true;
}

// Comparing envelopes is exact for a rectangular border: a tilted cell lies within it just when
// its envelope does.
bool CrossesStrictBorder(const Eng& eng, const Quad& cell) {
  return OutsideWeightClass(eng) == BorderClass::StrictBarrier &&
         !EnvelopeContainsEnvelope(eng.options().m_mapBounds, QuadEnvelope(cell));
}

Point2D ReadingDirection(const Eng& eng, int ilab) {
  if (Lab_Properties(eng, ilab)->isCJK) return c_verticalScriptDirection;
  const EngineOptions& options = eng.options();
  // With a sine of 0 the cosine is not looked at, so the direction is then (1, 0) whatever the
  // cosine holds.
  return options.m_invLabTolSin == 0.0 ? Point2D{1.0, 0.0} : Point2D{options.m_invLabTolCos, options.m_invLabTolSin};
}

}  // namespace

void PrepareBlockForLayout(CurrentLabelBlock& block, double charSpacing) {
  block.halfTextHeight = block.textHeight * 0.5;
  block.layoutSpacing = FromPercent(charSpacing);
  block.layoutSpacingLength = block.layoutSpacing * block.widthUnit;
  block.maxLayoutSpacing = FromPercent(block.maxCharSpacing);
}

void PlaceCharacterAlongPath(Eng& eng, const PathCharacter& character, double startPercent) {
  LayoutControl& layout = eng.layout();
  const AlongPath start{startPercent};
  const double startExcess = PointAtPathPercent(eng, WorkingPath(eng, character.slot), start, character.overrun);
  // The end is measured from the start, so it is not sought once the start has failed.
  if (!NoteOverrun(layout, startExcess)) return;
  const double endExcess = NextPointAtChordDistance(eng, character.slot, start, character.width, character.overrun);
  if (!NoteOverrun(layout, endExcess)) return;
  WriteChordCharacterCell(eng, character.index, character.cornerOffset, character.direction);
}

void WriteChordCharacterCell(Eng& eng, int index, int cornerOffset, ChordDirection direction) {
  Point2D start = eng.chordCursor().g_chordStart.point;
  Point2D end = eng.chordCursor().g_chordEnd.point;
  // Swapping the copies turns `along` round, and with it the side that counts as up; the cursor
  // keeps its order.
  if (direction == ChordDirection::Backward) std::swap(start, end);
  const auto [along, length] = UnitDirectionAndLength(start, end);

  LayoutControl& layout = eng.layout();
  if (layout.m_placeScale1 < 1.0) {
    // At a scale of 0.8 a chord of 10 loses 1, half of the full reduction of 2, and only at the
    // side that the code names.
    const Point2D inset = along * ((1.0 - layout.m_placeScale1) * length * 0.5);
    if (layout.m_cellSideCode == CellSide::WordStart) start += inset;
    if (layout.m_cellSideCode == CellSide::WordEnd) end -= inset;
  }

  const CurrentLabel& current = eng.currentLabel();
  // Extents are shares of the text height from its bottom. For a height of 10, the extents 0 and 1
  // give -5 and 5, or -4 and 4 at a scale of 0.8.
  const auto towards = [&, up = LeftNormal(along)](double extent) {
    return up * ((current.block.textHeight * extent - current.block.halfTextHeight) * layout.m_placeScale2);
  };
  const Point2D bottom = towards(current.chars[index].relativeLower);
  const Point2D top = towards(current.chars[index].relativeUpper);
  // `IsTextReadingForward` relies on this order, in which the first two corners are the baseline.
  const Quad cell{{start + bottom, end + bottom, end + top, start + top}};
  eng.corners().SetCellAt(cornerOffset, cell);
  if (layout.g_recordGeometryFailure && CrossesStrictBorder(eng, cell)) layout.g_geometryFailed = true;
}

void CopyCharacterCell(Eng& eng, int fromOffset, int toOffset) {
  eng.corners().SetCellAt(toOffset, eng.corners().CellAt(fromOffset));
}

bool IsTextReadingForward(const Eng& eng, int ilab) {
  const CornerArrays& corners = eng.corners();
  const TextSpan text = GetLabelCharRange(eng, ilab);
  Point2D advance{};
  for (int index = 0; index < std::min(corners.CellCount(), text.length()); ++index) {
    if (IsBlankChar(LabelChar(eng, text.first + index))) continue;
    const Quad cell = corners.CellAt(index * Quad::c_numCorners);
    // Summing whole baselines lets wide characters count for more, so a few that turn back on a
    // bend do not decide.
    advance += cell[1] - cell[0];
  }
  return Dot(advance, ReadingDirection(eng, ilab)) >= 0.0;
}

}  // namespace pondra

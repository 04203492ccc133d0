/*
 * Lays the lines of a label's text along working paths, one character after another, and keeps
 * count of the corners written. LayLine walks the label's slots and hands each character of its
 * line to LayCharacter, which places it through the shared chord cursor, may shift it off an
 * overlap and may test its cell against an area. The cursor carries the state from one character
 * to the next: the end of one chord gives the start of the next. BeginPass has to come first, as
 * it sizes the corner arrays and clears the failure flag.
 */
#include "layout/path/path_text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/paths/working_paths.h"
#include "engine/records/corner_state.h"
#include "engine/records/layout_state.h"
#include "engine/records/work_record_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "geometry/angle.h"
#include "layout/measures/line_anchor.h"
#include "layout/path/character_overlap.h"
#include "layout/path/chord_cells.h"
#include "layout/position_lines.h"
#include "model/features/area/area_queries.h"
#include "model/style/line_placement_properties.h"
#include "support/percent.h"
#include "text/measure/current_label.h"
#include "text/measure/dimension_tables.h"
#include "text/measure/line_ranges.h"

namespace pondra {
namespace {

/// Whether all four corners lie in area `iftr` and in none of its holes.
bool QuadInsideArea(const Eng& eng, int iftr, const Quad& quad) {
  return std::ranges::all_of(quad.corners, [&](Point2D corner) { return IsInEnvelopeAndArea(eng, iftr, corner); });
}

/// Raises `g_maxCharTurn` by the turn from the previous chord's direction to the current one's, and returns that.
double NoteTurn(Eng& eng, std::optional<double> previousAngle) {
  const ChordCursor& cursor = eng.chordCursor();
  const double angle = DirectionAngleDegrees(cursor.g_chordStart.point, cursor.g_chordEnd.point);
  // The first chord of a line has nothing to compare with and counts as no turn.
  const double turn = std::abs(angle - previousAngle.value_or(angle));
  double& sharpest = eng.layout().g_maxCharTurn;
  // Takes the shorter way round: from 350 to 10 degrees the difference is 340, and the turn 20.
  sharpest = std::max(sharpest, std::min(turn, c_fullTurnDegrees - turn));
  return angle;
}

}  // namespace

bool HasSplitText(const Eng& eng, int ilab, int ipos) {
  return PositionAt(eng, ilab, ipos).splId != c_unsplit && LabelObject(eng, ilab).splitIndex != 0;
}

bool IsRiverLineLabel(const Eng& eng, int ilab) {
  const LineLabelPlacementProperties* const line = Lab_LineProperties(eng, ilab);
  return line && line->lineLabelType == LineLabelType::River;
}

// The shift is read before the scale factors are applied; the block is left scaled, as the layout
// that follows needs it.
double AnchorShiftInLayout(Eng& eng, int ilab, OutlineCase mode, int ipos) {
  const double shift = GetLineLabelSideOffset(eng, ilab, mode, ipos);
  ApplyLabelScaleFactors(eng, ilab, ScaleMode::Apply);
  return shift;
}

PathText::PathText(Eng& eng, int ilab, int ipos, const Rules& rules)
    : m_eng(eng),
      m_ilab(ilab),
      m_ipos(ipos),
      m_rules(rules),
      m_slots(eng, ilab, ipos),
      m_lines(PositionLines(eng, ilab, ipos)),
      m_numLines(static_cast<int>(m_lines.size())),
      m_shifts(rules.mayShift && PositionAt(eng, ilab, ipos).shiftOvlChrsRqd) {
  CurrentLabelBlock& block = eng.currentLabel().block;
  PrepareBlockForLayout(block, block.charSpacing);
}

TextSpan PathText::Characters(int line) const { return m_lines[line]; }

double PathText::Width(int line) const {
  if (m_numLines == 1) return LabelDim(m_eng, m_ilab, DimX::TextWidth);
  if (LabelObject(m_eng, m_ilab).IsPartMode()) return m_eng.workRecord().lines[line].width;
  return line == 0 ? GetLabelDimX3(m_eng, m_ilab) : GetLabelDimX4(m_eng, m_ilab);
}

// Asked once a pass has laid the whole text. Without `keepUpright` the direction is not looked at.
bool PathText::NeedsReversing() const {
  return Lab_Properties(m_eng, m_ilab)->keepUpright && !IsTextReadingForward(m_eng, m_ilab);
}

void PathText::ForgetNeedlessShifting() {
  if (m_shifts && !m_hasShifted) PositionAt(m_eng, m_ilab, m_ipos).shiftOvlChrsRqd = false;
}

// Makes room for the label's whole character range, not just one line, since slots address their
// corners by offset. Clearing the flag lets a stretched text be tried again after a failure.
void PathText::BeginPass() {
  m_eng.corners().Resize(c_cornersPerSlot * GetLabelCharRange(m_eng, m_ilab).length());
  m_numCornersWritten = 0;
  m_eng.layout().g_geometryFailed = false;
  if (m_rules.measuresTurns) m_eng.layout().g_maxCharTurn = 0.0;
}

LayResult PathText::LayLine(int line, const PathLine& place) {
  const TextSpan characters = Characters(line);
  const CurrentLabel& current = m_eng.currentLabel();
  const double percentPerUnit = PolylinePercentPerUnit(WorkingPath(m_eng, place.slot));
  m_eng.chordCursor().searchHint = 0;

  double startPercent = place.startPercent;
  std::optional<double> angle;
  std::optional<CharSlot> before;
  for (const CharSlot& slot : m_slots) {
    // Relies on the slots coming in ascending order of cell.
    if (slot.cell > characters.last) break;
    // Moves on before the skipping below, so `previous` may be a vanished slot or the end of the
    // line before.
    const std::optional<CharSlot> previous = std::exchange(before, slot);
    if (slot.cell < characters.first || slot.HasVanished()) continue;

    const LabelCharRecord& record = current.chars[slot.index];
    const PathCharacter character{.slot = place.slot,
                                  .index = slot.index,
                                  .cornerOffset = slot.cornerOffset,
                                  .width = record.relativeWidth * current.block.widthUnit,
                                  .overrun = m_rules.overrun,
                                  .before = IsPlainRun(m_eng) ? std::nullopt : previous};
    const LayResult result = LayCharacter(character, startPercent, slot.cell == characters.last);
    if (result != LayResult::Laid) return result;
    if (m_shifts && m_rules.measuresTurns) angle = NoteTurn(m_eng, angle);

    const double gap = (FromPercent(record.clampedKerning) + current.block.layoutSpacing) * current.block.widthUnit;
    // The end's distance is the start's plus the chord. With the end at 60, gaps of 2 and 0.5
    // percent per unit, the next character starts at 31 percent.
    startPercent = (m_eng.chordCursor().g_chordEnd.distance + gap + place.extraGap) * percentPerUnit;
  }
  return LayResult::Laid;
}

LayResult PathText::LayCharacter(const PathCharacter& character, double startPercent, bool endsLine) {
  LayoutControl& layout = m_eng.layout();
  PlaceCharacterAlongPath(m_eng, character, startPercent);
  if (m_shifts && !layout.g_geometryFailed) {
    m_hasShifted |= ShiftOverlappingCharacter(m_eng, m_ilab, m_ipos, character, startPercent) != startPercent;
  }
  // Checked after the shifting, so that a failure there counts too. Only a failure at the line's
  // last character makes a stretched layout try again with less spacing.
  if (layout.g_geometryFailed) return endsLine ? LayResult::FailedAtLineEnd : LayResult::Failed;
  // Counted only once the character is placed, but before the area test, so a cell that leaves the
  // area is kept.
  m_numCornersWritten = character.cornerOffset + c_cornersPerSlot;

  if (m_rules.containingArea == 0) return LayResult::Laid;
  const Quad cell = m_eng.corners().CellAt(character.cornerOffset);
  layout.leavesArea = !QuadInsideArea(m_eng, m_rules.containingArea, MakeParallelogram(cell[0], cell[1], cell[2]));
  return layout.leavesArea ? LayResult::LeftArea : LayResult::Laid;
}

void PathText::DropUnwrittenCells() { m_eng.corners().Resize(m_numCornersWritten); }

}  // namespace pondra

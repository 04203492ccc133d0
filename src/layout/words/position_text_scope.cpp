/*
 * Gives the shared current-label block and the label's text the form they have at one position,
 * and restores the size on destruction. The reduction factors go through the work record, so a
 * hold can reuse those of the last scope outside it. The block is scaled before it is prepared
 * with the position's spacing.
 */
#include "layout/words/position_text_scope.h"

#include "engine/eng.h"
#include "engine/records/work_record_state.h"
#include "engine/store/position_accessors.h"
#include "layout/path/chord_cells.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/measure/characters/character_slots.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

void SetBlockSize(Eng& eng, double widthUnit, double textHeight) {
  CurrentLabelBlock& block = eng.currentLabel().block;
  block.widthUnit = widthUnit;
  block.textHeight = textHeight;
  UpdateCharacterDiagonal(eng);
}

}  // namespace

// `m_held` must be set before `m_textGuard`, whose argument reads it.
PositionTextScope::PositionTextScope(Eng& eng, int ilab, int ipos)
    : m_eng(eng),
      m_held(eng.workRecord().g_holdWordMeasure),
      m_textGuard(eng, ilab, !m_held && SetLabelTextForPosition(eng, ilab, ipos) > 0) {
  SelectCurrentLabel(eng, ilab);
  LabelWorkRecord& record = eng.workRecord();
  if (!m_held) {
    const SizeFactors factors = GetPositionReductionFactors(eng, ilab, ipos);
    record.g_wordMeasureScaleX = factors.width;
    record.g_wordMeasureScaleY = factors.height;
  } else if (++record.g_heldWordMeasureCount > 1) {
    // The first scope of the hold has already sized and prepared the block; a factor of 0.8
    // applied twice would give 0.64.
    return;
  }

  CurrentLabelBlock& block = eng.currentLabel().block;
  if (record.g_wordMeasureScaleX != 1.0 || record.g_wordMeasureScaleY != 1.0) {
    m_restoresSize = !m_held;
    m_fullWidthUnit = block.widthUnit;
    m_fullTextHeight = block.textHeight;
    SetBlockSize(eng, m_fullWidthUnit * record.g_wordMeasureScaleX, m_fullTextHeight * record.g_wordMeasureScaleY);
  }
  PrepareBlockForLayout(block, PositionLayout(eng, ilab, ipos).spc);
}

PositionTextScope::~PositionTextScope() {
  if (m_restoresSize) SetBlockSize(m_eng, m_fullWidthUnit, m_fullTextHeight);
}

}  // namespace pondra

/*
 * Walks over a label's text and tells for each character whether it is drawn, whether a line or
 * word starts there, and where its corners lie. The walk runs strictly forward, since
 * `BreakFinder` uses up its separator bits and the iterator counts vanished characters as it goes.
 * A lookup of one cell therefore walks from the start of the text. The remaining routines work on
 * words and size factors without looking at breaks.
 */
#include "text/measure/characters/character_slots.h"

#include "model/labels/raw_label.h"
#include "model/positions/trial_position.h"
#include "support/percent.h"
#include "support/text16.h"

namespace pondra {
namespace {

BreakFinder BreaksOfPosition(const RawLabel& label, int ipos) {
  // Index 0 stands for no position, so it must be sorted out before `Position` is called.
  if (ipos == 0 || label.splitIndex == 0) return {};
  const TrialPosition& position = label.Position(ipos);
  // A single split character breaks the text only in positions that use the split. With several
  // split points no such test is needed, as the mask `spl` itself says which ones break.
  if (label.splitIndex > 0 && position.splId == c_unsplit) return {};
  return {label, position.spl};
}

}  // namespace

LabelCharSlots::LabelCharSlots(const Eng& eng, int ilab, int ipos)
    : m_start(eng, GetLabelCharRange(eng, ilab), BreaksOfPosition(LabelObject(eng, ilab), ipos)) {}

LabelCharSlots::Iterator::Iterator(const Eng& eng, TextSpan text, BreakFinder breaks)
    : m_characters(&eng.labelStore().LabelCharArray),
      m_lastCell(text.last),
      m_breaks(breaks),
      m_slot{.cell = text.first},
      m_lineStart(text.first) {
  DescribeCharacter();
}

LabelCharSlots::Iterator& LabelCharSlots::Iterator::operator++() {
  ++m_slot.cell;
  ++m_slot.index;
  DescribeCharacter();
  return *this;
}

void LabelCharSlots::Iterator::DescribeCharacter() {
  // Behind the last cell nothing is read, which also covers an empty text.
  if (m_slot.cell > m_lastCell) return;
  const char16_t character = (*m_characters)[m_slot.cell];
  const bool isSpace = character == u' ';

  // The break type comes first, because whether the character has vanished is asked in the lines
  // below.
  m_slot.breakType = m_breaks.Next(m_slot.cell, character);
  m_slot.drawn = !isSpace && !m_slot.HasVanished();
  // Vanished characters take no corners, so later ones move up: with the second of three
  // characters gone, the third gets offset `c_cornersPerSlot`. Spaces that stay are not drawn but
  // keep their place. The counter is raised only after the character's own offset is set.
  m_slot.cornerOffset = m_slot.HasVanished() ? 0 : c_cornersPerSlot * (m_slot.index - m_numVanished);
  if (m_slot.HasVanished()) ++m_numVanished;

  // Moved on before the comparison, so that a line starting at this very cell is noticed at once.
  if (m_slot.IsBreak()) m_lineStart = FirstCellAfterBreak(m_slot.cell, m_slot.breakType);
  // A space may begin a later line, but not the first.
  if (m_slot.cell == m_lineStart && !(isSpace && m_slot.index == 0)) {
    m_slot.wordStart = WordStart::Line;
  } else {
    // After a leading space, the first letter starts a word and not a line.
    m_slot.wordStart = m_afterSpace && !isSpace ? WordStart::Word : WordStart::None;
  }
  m_afterSpace = isSpace;
}

CharSlot GetLabelCharSlot(const Eng& eng, int ilab, int ipos, int cell) {
  for (const CharSlot& slot : LabelCharSlots(eng, ilab, ipos)) {
    if (slot.cell == cell) return slot;
  }
  // A cell outside the text gets a slot with nothing but its number filled in.
  return {.cell = cell};
}

bool IsCharHiddenAtPosition(const Eng& eng, int ilab, int ipos, int cell) {
  const RawLabel& label = LabelObject(eng, ilab);
  const bool mayBreakHere = label.IsPartMode() || cell == label.splitIndex;
  // The two cheap tests spare most cells the walk through the text.
  return mayBreakHere && IsLabelCharInvisibleSeparator(eng, ilab, cell) &&
         GetLabelCharSlot(eng, ilab, ipos, cell).IsBreak();
}

CharSlot ScanLabelCharWord(const Eng& eng, int cell, int first) {
  CharSlot slot{.cell = cell, .index = cell - first, .cornerOffset = c_cornersPerSlot * (cell - first)};
  slot.drawn = !IsBlankChar(LabelChar(eng, cell));
  if (!slot.drawn) return slot;
  // The first cell is handled apart, because the cell before it is not part of this text.
  if (cell == first) {
    slot.wordStart = WordStart::Line;
  } else if (IsBlankChar(LabelChar(eng, cell - 1))) {
    slot.wordStart = WordStart::Word;
  }
  return slot;
}

// The character at `start` is counted unseen, so the length is at least 1. From 5 with a blank at
// 8 it is 3.
int32_t LabelWordLength(const Eng& eng, int start, int last) {
  int end = start + 1;
  while (end <= last && !IsBlankChar(LabelChar(eng, end))) ++end;
  return end - start;
}

LabelWords FindLabelWords(const Eng& eng, int ilab) {
  const TextSpan text = GetLabelCharRange(eng, ilab);
  LabelWords words;
  bool inWord = false;
  for (int cell = text.first; cell <= text.last; ++cell) {
    const bool blank = IsBlankChar(LabelChar(eng, cell));
    // Each word start replaces the result, so the offset left at the end is that of the last word:
    // "Old Mill Rd" gives 3 and 9.
    if (!blank && !inWord) words = {words.count + 1, cell - text.first};
    inWord = !blank;
  }
  return words;
}

SizeFactors GetPositionReductionFactors(const Eng& eng, int ilab, int ipos) {
  if (ipos == 0) return {};
  const ReductionFactors percent = LabelObject(eng, ilab).Position(ipos).rdcFactor;
  return {FromPercent(percent.width), FromPercent(percent.height)};
}

}  // namespace pondra

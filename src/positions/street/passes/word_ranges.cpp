/*
 * Cuts a label's text down to a run of its words, or marks the label as dropped, and keeps a
 * label's largest word count for reuse.
 */
#include "positions/street/passes/word_ranges.h"

#include "engine/labels/label_marks.h"
#include "engine/store/label_store.h"
#include "model/labels/raw_label.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/measure/characters/character_store.h"

namespace pondra {
namespace {

constexpr char16_t c_wordSeparator = u' ';

/// The two lowest bits of the mark word.
constexpr uint8_t c_markBits = 0b11;

}  // namespace

void SelectNthWordRange(Eng& eng, int ilab, int first, int last) {
  if (first == 0 || last == 0) {
    const uint8_t mark = eng.labelStore().m_labMark.GetOr(ilab);
    // Only the two lowest bits are replaced; the rest of the mark survives.
    SetLabelMark(eng, ilab, static_cast<uint8_t>((mark & ~c_markBits) | c_dropMark));
    return;
  }

  const TextSpan text = GetLabelCharRange(eng, ilab);
  TextSpan selected = text;
  int word = 0;
  for (int cell = text.first; cell <= text.last; ++cell) {
    if (LabelChar(eng, cell) == c_wordSeparator) continue;
    // Words are counted at their first character, so repeated spaces add none. In "Old Mill Road",
    // words 2 to 2 select cells 4 to 7, counted from the text's start.
    const bool startsWord = cell == text.first || LabelChar(eng, cell - 1) == c_wordSeparator;
    const bool endsWord = cell == text.last || LabelChar(eng, cell + 1) == c_wordSeparator;
    if (startsWord) ++word;
    if (startsWord && word == first) selected.first = cell;
    if (endsWord && word == last) selected.last = cell;
  }
  if (selected != text) SetLabelRangeAndMeasure(eng, ilab, selected, Remeasure::Yes);
}

int32_t CacheMaxLabelWordCount(Eng& eng, int ilab) {
  uint16_t& count = LabelObject(eng, ilab).flags.maxWordCount;
  // Zero means not counted yet, so a count of 0 is worked out again on the next call.
  if (count == 0) count = static_cast<uint16_t>(GetMaxLabelWordCount(eng, ilab));
  return count;
}

}  // namespace pondra

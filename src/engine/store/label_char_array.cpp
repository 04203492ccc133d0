/*
 * Moves label texts within one shared character array, in which a text is a span of cells. A move
 * copies the characters first and then points the label at the copy.
 */
#include "engine/store/label_char_array.h"

#include <string>

#include "engine/records/current_label_state.h"
#include "engine/records/work_record_state.h"
#include "engine/run/run_state.h"
#include "engine/store/capacity_table.h"

namespace pondra {

void SetLabelCharRange(Eng& eng, int ilab, TextSpan text) {
  eng.labelStore().LabelTextSpans[ilab] = text;
  eng.currentLabel().m_currentLabel = 0;
  eng.workRecord().heldLoad.ilab = 0;
}

void SetUsedLabelChars(Eng& eng, int32_t count) {
  eng.labelStore().m_numLabChars = count;
  RecordCapacityUse(eng, CapacityItem::TotalLabelCharacters, count);
}

void CopyLabelChars(Eng& eng, TextSpan source, int first) {
  if (source.length() <= 0) return;
  PerItemVector<char16_t>& characters = eng.labelStore().LabelCharArray;
  // Growth may move the storage, so it comes before the addresses are taken.
  characters.GrowTo(first + source.length() - 1);
  std::char_traits<char16_t>::move(&characters[first], &characters[source.first], source.length());
}

void MoveLabelText(Eng& eng, int ilab, int first) {
  const TextSpan text = GetLabelCharRange(eng, ilab);
  CopyLabelChars(eng, text, first);
  SetLabelCharRange(eng, ilab, {first, first + text.length() - 1});
}

void MoveLabelTextToEnd(Eng& eng, int ilab) {
  const int32_t used = eng.labelStore().m_numLabChars;
  // With 10 cells used, a text of 4 goes to cells 11 to 14 and the used length becomes 14.
  SetUsedLabelChars(eng, used + GetLabelCharRange(eng, ilab).length());
  if (!IsEngineErrorSet(eng)) MoveLabelText(eng, ilab, used + 1);
}

}  // namespace pondra

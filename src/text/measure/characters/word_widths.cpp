/*
 * Reads word widths from the work record's table by entry number, and gives 0 for a run that has
 * no entry.
 */
#include "text/measure/characters/word_widths.h"

#include "engine/eng.h"
#include "engine/records/work_record_state.h"

namespace pondra {

double TotalWordWidth(const Eng& eng, WordSpaces spaces) {
  return eng.workRecord().WordWidthAt(TotalWidthEntry(spaces));
}

double WordWidth(const Eng& eng, int word) { return WordRunWidth(eng, word, word, WordSpaces::Without); }

double WordRunWidth(const Eng& eng, int first, int last, WordSpaces spaces) {
  const bool tabled = first >= 1 && first <= last && last <= c_maxTabledWords && last - first < c_longestWordRun;
  // Words 2 to 4 without spaces lie in row 4, so their entry is 42.
  return tabled ? eng.workRecord().WordWidthAt(WordRunEntry(first, last, spaces)) : 0.0;
}

}  // namespace pondra

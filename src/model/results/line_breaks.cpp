// Where the text of a placed label is broken, and what becomes of the characters there.

#include "model/labels/straight_layout.h"
#include "model/results/placed_label.h"

namespace pondra {

using PondraEngine::LineBreak;
using PondraEngine::LineBreakKind;

// Compares the last character of a line with the first of the next; a break with no character lost
// and no separator on either side gives no entry.
std::vector<LineBreak> PlacedLabel::GetLineBreaks() const {
  std::vector<LineBreak> breaks;
  for (int line = 1; line < GetLineCount(); ++line) {
    const int end = GetLine(line - 1).last;
    const int start = GetLine(line).first;
    // `last` is inclusive: a line ending at 4 before one starting at 7 has lost 5, as
    // FirstRemoved, and 6, as FurtherRemoved.
    if (start > end + 1) {
      breaks.push_back({end + 1, LineBreakKind::FirstRemoved});
      for (int index = end + 2; index < start; ++index) breaks.push_back({index, LineBreakKind::FurtherRemoved});
    } else if (SeparatorStartsLine(GetSeparatorTypeOf(*this, GetCharacter(start)))) {
      breaks.push_back({start, LineBreakKind::BeginsLine});
    } else if (SeparatorEndsLine(GetSeparatorTypeOf(*this, GetCharacter(end)))) {
      breaks.push_back({end, LineBreakKind::EndsLine});
    }
  }
  return breaks;
}

// Counts entries, not lines: two characters lost at one break count as two.
int PlacedLabel::CountLineBreaks() const { return static_cast<int>(GetLineBreaks().size()); }

}  // namespace pondra

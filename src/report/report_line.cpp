/*
 * Writes text and numbers into a line of columns kept in the engine, and sends that line to the
 * debug log. Columns count from 1, and the line grows when a column past its end is written. The
 * put functions change the buffer, the get, find and parse functions read it, and a flush logs a
 * copy without clearing it. Callers therefore have to blank what they do not want to see again.
 */
#include "report/report_line.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/run/callbacks.h"
#include "engine/store/label_store.h"
#include "support/log.h"
#include "support/numeric.h"

namespace pondra {
namespace {

constexpr char c_blank = ' ';
constexpr char c_star = '*';
constexpr int c_highestStoredCode = 143;
// Higher label characters are lowered to this code, which a flush then shows as a star.
constexpr char16_t c_firstUnprintable = 127;

// Indexed by the number of decimals, which must lie between 0 and 9.
constexpr std::array<int32_t, 10> c_powersOfTen = {1,       10,        100,        1'000,       10'000,
                                                   100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};
// Reals outside these bounds are not printed. Within them the whole part fits into 32 bits.
constexpr double c_lowestReal = -2147483646.0;
constexpr double c_highestReal = 2147483647.0;
constexpr int32_t c_parseLimit = 100'000'000;

int LineLength(const Eng& eng) { return static_cast<int>(eng.reportLine().columns.size()); }

void Store(Eng& eng, int column, char character) {
  // Drops the left bracket of a field that starts in column 1.
  if (column < 1) return;
  std::string& columns = eng.reportLine().columns;
  // Growing fills the gap as well: with a length of 10, a star stored in column 15 also fills
  // columns 11 to 14.
  if (column > LineLength(eng)) columns.resize(column, character);
  columns[column - 1] = character;
}

void PutBrackets(Eng& eng, int from, int to, Brackets brackets) {
  if (brackets == Brackets::Off) return;
  // The brackets stand outside the field, so a caller must leave one column free on either side.
  Store(eng, from - 1, '[');
  Store(eng, to + 1, ']');
}

MinusSign SignOf(double value) { return value < 0.0 ? MinusSign::On : MinusSign::Off; }

bool IsPrintable(char character) {
  const bool controlSpace = character >= '\t' && character <= '\r';
  return controlSpace || (character >= c_blank && character <= '~');
}

}  // namespace

char ToReportChar(int code) { return code >= 0 && code <= c_highestStoredCode ? static_cast<char>(code) : c_star; }

void ReportLine_PutChar(Eng& eng, int column, int code) { Store(eng, column, ToReportChar(code)); }

void ReportLine_Fill(Eng& eng, int from, int to, int code) {
  for (int column = from; column <= to; ++column) ReportLine_PutChar(eng, column, code);
}

void ReportLine_FillBracketed(Eng& eng, int from, int to, int code, Brackets brackets) {
  ReportLine_Fill(eng, from, to, code);
  PutBrackets(eng, from, to, brackets);
}

void ReportLine_PutText(Eng& eng, int from, int to, std::string_view text, Brackets brackets) {
  // Stops at the end of the text or of the field, whichever comes first. Columns behind a shorter
  // text keep their content.
  const int last = std::min(to, from + static_cast<int>(text.size()) - 1);
  for (int column = from; column <= last; ++column) Store(eng, column, text[column - from]);
  PutBrackets(eng, from, to, brackets);
}

void ReportLine_PutLabelText(Eng& eng, int ilab, int from, int to) {
  if (!IsLabelNumber(eng, ilab)) {
    ReportLine_Fill(eng, from, to, c_star);
    return;
  }
  const TextSpan span = GetLabelCharRange(eng, ilab);
  for (int column = from; column <= to; ++column) {
    const int cell = span.first + (column - from);
    // Past the end of the label the field is blanked, so nothing of an earlier line shows through.
    ReportLine_PutChar(eng, column, cell <= span.last ? std::min(LabelChar(eng, cell), c_firstUnprintable) : c_blank);
  }
}

void ReportLine_PutDigits(Eng& eng, int from, int to, int32_t value, Padding padding, MinusSign sign) {
  if (padding == Padding::Zeros) ReportLine_Fill(eng, from, to, '0');
  // Widened first because the lowest 32-bit value has no positive counterpart in 32 bits.
  int64_t rest = std::abs(int64_t{value});
  int column = to;
  // Goes from right to left and runs at least once, so 0 gives a digit. Digits that do not fit are
  // lost on the left: 12345 in three columns shows 345.
  do {
    if (column >= from) ReportLine_PutChar(eng, column, '0' + static_cast<int>(rest % 10));
    rest /= 10;
    --column;
  } while (rest != 0);
  // A minus sign without a free column to the left of the digits is left out.
  if (sign == MinusSign::On && column >= from) Store(eng, column, '-');
}

void ReportLine_PutNumber(Eng& eng, int from, int to, int32_t value, Padding padding, Brackets brackets) {
  ReportLine_Fill(eng, from, to, c_blank);
  ReportLine_PutDigits(eng, from, to, value, padding, SignOf(value));
  PutBrackets(eng, from, to, brackets);
}

void ReportLine_PutNumber(Eng& eng, int from, int to, double value, int decimals, Padding padding, Brackets brackets) {
  ReportLine_Fill(eng, from, to, c_blank);
  // Leaves the field blank, and without brackets.
  if (!std::isfinite(value) || value < c_lowestReal || value > c_highestReal) return;

  const int pointColumn = to - decimals;
  const double fraction = std::abs(value - std::trunc(value));
  // Decimals are cut, not rounded: 2.999 with two decimals shows 2.99.
  const int32_t fractionDigits = TruncateToInt(fraction * c_powersOfTen[decimals]);
  // The sign is taken from the real value, since the whole part of -0.5 is 0 and would lose it.
  ReportLine_PutDigits(eng, from, pointColumn - 1, TruncateToInt(value), padding, SignOf(value));
  Store(eng, pointColumn, '.');
  ReportLine_PutDigits(eng, pointColumn + 1, to, fractionDigits, Padding::Zeros, MinusSign::Off);
  PutBrackets(eng, from, to, brackets);
}

void ReportLine_CompactBlanks(Eng& eng, int from, int to) {
  int written = 0;
  bool gapOpen = false;
  for (int column = from; column <= to; ++column) {
    const char character = ReportLine_GetChar(eng, column);
    if (character == c_blank) {
      // Blanks before the first character are dropped, and a later run of them becomes one blank
      // once another character follows. "  a  b " becomes "a b", written from column 1 on,
      // whatever `from` is.
      gapOpen = written > 0;
      continue;
    }
    if (gapOpen) Store(eng, ++written, c_blank);
    gapOpen = false;
    ReportLine_PutChar(eng, ++written, character);
  }
  ReportLine_Fill(eng, written + 1, to, c_blank);
}

char ReportLine_GetChar(const Eng& eng, int column) {
  return column >= 1 && column <= LineLength(eng) ? eng.reportLine().columns[column - 1] : c_blank;
}

int ReportLine_FindColumn(const Eng& eng, int from, int to, char wanted) {
  // Searches backwards when `from` is greater than `to`. If nothing is found, the result is the
  // column one step beyond `to`.
  const int step = from <= to ? 1 : -1;
  int column = from;
  for (; column != to + step; column += step) {
    const char character = ReportLine_GetChar(eng, column);
    if (wanted == c_anyNonBlank ? character != c_blank : character == wanted) break;
  }
  return column;
}

int32_t ReportLine_ParseInt(const Eng& eng, int from, int to) {
  const int start = ReportLine_FindColumn(eng, from, to, c_anyNonBlank);
  // A blank field, or one that reaches past the end of the line, gives 0.
  if (start > to || to > LineLength(eng)) return 0;
  const char sign = ReportLine_GetChar(eng, start);

  int32_t value = 0;
  for (int column = sign == '+' || sign == '-' ? start + 1 : start; column <= to; ++column) {
    const char character = ReportLine_GetChar(eng, column);
    // Blanks between digits are skipped, so "1 2" reads as 12. Any other character makes the whole
    // result 0.
    if (character == c_blank) continue;
    if (character < '0' || character > '9') return 0;
    // The cap prevents an overflow. Nine digits still pass unchanged, as 123456789 does, but a
    // tenth turns the value into 100000000.
    value = value >= c_parseLimit ? c_parseLimit : value * 10 + (character - '0');
  }
  return sign == '-' ? -value : value;
}

void ReportLine_Flush(const Eng& eng) {
  if (SelectLogCategory(LogCategory::Debug)) {
    // A copy, so the replaced characters and the cut at the report width do not affect the buffer.
    std::string line = eng.reportLine().columns.substr(0, c_reportWidth);
    std::ranges::replace_if(
        line, [](char character) { return !IsPrintable(character); }, c_star);
    LogStream() << line;
  }
  // Runs even when the debug category is off, so a flush can halt without logging anything.
  CheckHalt(eng);
}

void ReportLine_FillFlush(Eng& eng, int from, int to, int code) {
  if (code > 0) ReportLine_Fill(eng, from, to, code);
  ReportLine_Flush(eng);
}

// Bypasses the line buffer, so a row under construction is not disturbed, and there is no check
// for a halt.
void ReportLine_Stars() { LogLine(LogCategory::Debug, std::string(c_reportWidth, c_star)); }

void ReportLine_StarBand(Eng& eng) {
  constexpr int c_firstStar = 35;
  constexpr int c_lastStar = 44;
  constexpr int c_numLines = 3;
  ReportLine_Fill(eng, 1, c_reportWidth, c_blank);
  ReportLine_Fill(eng, c_firstStar, c_lastStar, c_star);
  // The band stays in the buffer afterwards, as after any flush.
  for (int line = 0; line < c_numLines; ++line) ReportLine_Flush(eng);
}

void ReportLine_BlankLines(Eng& eng) {
  constexpr int c_numLines = 100;
  for (int line = 0; line < c_numLines; ++line) ReportLine_FillFlush(eng, 1, c_reportWidth, c_blank);
}

}  // namespace pondra

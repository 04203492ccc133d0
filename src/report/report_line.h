#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The run report is made of lines with fixed columns, counted from 1; a field is the columns `from` to `to`. A line is
// put together in the engine's buffer and then flushed to the log, category Debug. What is not overwritten stays for
// the next line, so a block can keep a frame. Columns below 1 are ignored.

namespace pondra {

class Eng;

/// The columns that reach the log.
inline constexpr int c_reportWidth = 78;

/// The line of the report that is being put together.
struct ReportLineBuffer {
  /// As long as the highest column written. A write beyond its end fills the gap with the character written.
  std::string columns;
};

/// Whether "[" and "]" are put into the columns on either side of a field.
enum class Brackets : bool { Off, On };

/// What stands before the digits of a number.
enum class Padding : bool { Blanks, Zeros };

/// Codes from 0 to 143 stay as they are; any other becomes "*".
char ToReportChar(int code);

// Writing.

void ReportLine_PutChar(Eng& eng, int column, int code);
void ReportLine_Fill(Eng& eng, int from, int to, int code);
void ReportLine_FillBracketed(Eng& eng, int from, int to, int code, Brackets brackets);

/// Cuts a text that is too long. One that is shorter leaves the rest of the field as it was.
void ReportLine_PutText(Eng& eng, int from, int to, std::string_view text, Brackets brackets = Brackets::Off);

/// Writes a label's current text, and blanks behind it; stars for a number that is no label's.
void ReportLine_PutLabelText(Eng& eng, int ilab, int from, int to);

enum class MinusSign : bool { Off, On };

/// Writes the digits of the magnitude of `value` at the right end of the field, without blanking it first. Leading
/// digits, and a sign, that do not fit are dropped.
void ReportLine_PutDigits(Eng& eng, int from, int to, int32_t value, Padding padding, MinusSign sign);

/// Blanks the field and writes a number at its right end.
void ReportLine_PutNumber(Eng& eng, int from, int to, int32_t value, Padding padding = Padding::Blanks,
                          Brackets brackets = Brackets::Off);

/// The same with 1 to 9 decimals, which are cut and not rounded. A value that is not finite, or whose whole part does
/// not fit 32 bits, leaves the field blank and without brackets.
void ReportLine_PutNumber(Eng& eng, int from, int to, double value, int decimals, Padding padding = Padding::Blanks,
                          Brackets brackets = Brackets::Off);

/// Moves the words of a field to the start of the line, one blank apart, and blanks the rest up to `to`.
void ReportLine_CompactBlanks(Eng& eng, int from, int to);

// Reading.

/// A blank for a column outside the buffer.
char ReportLine_GetChar(const Eng& eng, int column);

/// Stands for any character but a blank in `ReportLine_FindColumn`.
inline constexpr char c_anyNonBlank = '\0';

/// The first column that holds `wanted` on the way, in either direction, from `from` to `to`; else the one past `to`.
int ReportLine_FindColumn(const Eng& eng, int from, int to, char wanted);

/// The signed number in a field, whose blanks are skipped. 0 when the field holds anything else or reaches beyond the
/// buffer; 100000000 when it has more than nine digits.
int32_t ReportLine_ParseInt(const Eng& eng, int from, int to);

// Output. Every flush asks whether to stop, even while the log is off, and so may halt.

/// Writes the line, with "*" for what cannot be printed.
void ReportLine_Flush(const Eng& eng);

/// Fills a field, unless `code` is 0 or less, and writes the line.
void ReportLine_FillFlush(Eng& eng, int from, int to, int code);

/// Writes a full line of stars, and leaves the buffer alone.
void ReportLine_Stars();

/// Writes three lines with ten stars in the middle.
void ReportLine_StarBand(Eng& eng);

/// Writes a hundred blank lines.
void ReportLine_BlankLines(Eng& eng);

}  // namespace pondra

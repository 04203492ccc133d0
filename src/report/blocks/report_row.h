#pragma once

#include <cstdint>
#include <string_view>

#include "geometry/point.h"
#include "report/report_line.h"

namespace pondra {

/// The text of the labels that the report singles out, padded to 40 characters. Set it here to follow a label.
inline constexpr std::string_view c_reportLabelText = "                                        ";

/// Puts one line of the run report together, field by field:
///
///     ReportRow::Framed(eng, "number of labels:").Int(23, 32, count).Flush();
class ReportRow {
 public:
  /// Begins with `title` in column 2. The first and the last column stay as the line before left them.
  static ReportRow Plain(Eng& eng, std::string_view title = {});

  /// Begins with the process number between stars and `title` in column 5, and has stars around columns 68 to 77.
  static ReportRow Framed(Eng& eng, std::string_view title = {});

  ReportRow& Text(int from, std::string_view text);
  ReportRow& Text(int from, int to, std::string_view text, Brackets brackets = Brackets::Off);
  ReportRow& Char(int column, int code);
  ReportRow& Label(int from, int to, int ilab);

  ReportRow& Int(int from, int to, int32_t value);
  ReportRow& Digit(int column, int32_t value) { return Int(column, column, value); }
  ReportRow& ZeroFilled(int from, int to, int32_t value);
  ReportRow& Bracketed(int from, int to, int32_t value);
  ReportRow& Real(int from, int to, double value, int decimals = 4);

  /// Seven columns with three decimals, and a percent sign behind them.
  ReportRow& Percent(int from, double value);

  /// Two fields of 15 columns, one apart.
  ReportRow& Point(int from, Point2D point);

  /// "location:" in column 51, and the point in percent of the working extent.
  ReportRow& Location(Point2D point);

  /// The value of a framed line, in columns 68 to 77.
  ReportRow& Value(int32_t value) { return Int(68, 77, value); }

  /// A block code in the same place, such as "**[er01]**". Without a number it has stars instead.
  ReportRow& Code(std::string_view letters, int32_t number = -1);

  /// The local date and time in columns 62 to 77.
  ReportRow& DateAndTime();

  /// May halt.
  void Flush() { ReportLine_Flush(m_eng); }

 private:
  explicit ReportRow(Eng& eng) : m_eng(eng) {}

  Eng& m_eng;
};

/// The three lines of stars that open a large block.
void ReportHeavyRule();

int32_t ReportedProcess(const Eng& eng);

}  // namespace pondra

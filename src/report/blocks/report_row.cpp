/*
 * Builds one report line by chained calls that write fields into the line buffer held by the
 * engine. A row keeps nothing but a reference to the engine, so two rows share one line and a
 * second one clears what the first has written. Fields stay after a flush, which lets a caller
 * change a few and flush again.
 */
#include "report/blocks/report_row.h"

#include <ctime>

#include "engine/run/map_extent.h"
#include "engine/run/run_state.h"

namespace pondra {

ReportRow ReportRow::Plain(Eng& eng, std::string_view title) {
  ReportLine_Fill(eng, 2, c_reportWidth - 1, ' ');
  return ReportRow(eng).Text(2, title);
}

ReportRow ReportRow::Framed(Eng& eng, std::string_view title) {
  ReportRow row = Plain(eng).Int(2, 3, ReportedProcess(eng)).Text(5, title);
  // The stars come last, so a long title cannot overwrite them.
  for (const int column : {1, 4, 67, c_reportWidth}) row.Char(column, '*');
  return row;
}

ReportRow& ReportRow::Text(int from, std::string_view text) { return Text(from, c_reportWidth, text); }

ReportRow& ReportRow::Text(int from, int to, std::string_view text, Brackets brackets) {
  ReportLine_PutText(m_eng, from, to, text, brackets);
  return *this;
}

ReportRow& ReportRow::Char(int column, int code) {
  ReportLine_PutChar(m_eng, column, code);
  return *this;
}

ReportRow& ReportRow::Label(int from, int to, int ilab) {
  ReportLine_PutLabelText(m_eng, ilab, from, to);
  return *this;
}

ReportRow& ReportRow::Int(int from, int to, int32_t value) {
  ReportLine_PutNumber(m_eng, from, to, value);
  return *this;
}

ReportRow& ReportRow::ZeroFilled(int from, int to, int32_t value) {
  ReportLine_PutNumber(m_eng, from, to, value, Padding::Zeros);
  return *this;
}

ReportRow& ReportRow::Bracketed(int from, int to, int32_t value) {
  ReportLine_PutNumber(m_eng, from, to, value, Padding::Blanks, Brackets::On);
  return *this;
}

ReportRow& ReportRow::Real(int from, int to, double value, int decimals) {
  ReportLine_PutNumber(m_eng, from, to, value, decimals);
  return *this;
}

// Seven columns with three decimals leave three for the whole part, enough for 100.000.
ReportRow& ReportRow::Percent(int from, double value) { return Real(from, from + 6, value, 3).Char(from + 7, '%'); }

ReportRow& ReportRow::Point(int from, Point2D point) {
  return Real(from, from + 14, point.x).Real(from + 16, from + 30, point.y);
}

ReportRow& ReportRow::Location(Point2D point) {
  return Text(51, "location:").Percent(61, ExtentPercentX(m_eng, point.x)).Percent(70, ExtentPercentY(m_eng, point.y));
}

ReportRow& ReportRow::Code(std::string_view letters, int32_t number) {
  // The pattern fills columns 68 to 77, with the letters going to 71 and 72 and the number to 73
  // and 74. A negative number leaves the two stars there.
  Text(68, "**[  **]**").Text(71, letters);
  return number < 0 ? *this : ZeroFilled(73, 74, number);
}

ReportRow& ReportRow::DateAndTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  // The format gives 14 characters, which exactly fill columns 63 to 76, with the brackets in 62
  // and 77.
  return Text(63, 76, {text, std::strftime(text, sizeof text, "%Y%m%d:%H:%M", &local)}, Brackets::On);
}

void ReportHeavyRule() {
  for (int line = 0; line < 3; ++line) ReportLine_Stars();
}

int32_t ReportedProcess(const Eng& eng) { return static_cast<int32_t>(CurrentProcess(eng)); }

}  // namespace pondra

/*
 * Packs dates into decimal numbers whose order is that of the calendar; the build date and today's
 * date share the same packing.
 */
#include "support/dates.h"

#include <cstdio>
#include <string>

namespace pondra {
namespace {

constexpr std::string_view c_monthNames = "JanFebMarAprMayJunJulAugSepOctNovDec";
constexpr size_t c_monthNameLength = 3;
constexpr int c_calendarBaseYear = 1900;

int32_t DateStamp(int year, int month, int day) { return year * 10000 + month * 100 + day; }

}  // namespace

int32_t ParseBuildDate(std::string_view text) {
  char monthName[c_monthNameLength + 1] = {};
  int day = 0;
  int year = 0;
  // `%3c` stores no closing NUL, so the zeroed fourth element of `monthName` ends the text given
  // to `find`.
  if (std::sscanf(std::string(text).c_str(), "%3c %2d %4d", monthName, &day, &year) != 3) return 0;

  const size_t place = c_monthNames.find(monthName);
  if (place == std::string_view::npos) return 0;
  // For "Mar  7 2024" `place` is 6, so the month is 6 / 3 + 1 = 3 and the result 20240307.
  return DateStamp(year, static_cast<int>(place / c_monthNameLength) + 1, day);
}

int32_t BuildDate() { return ParseBuildDate(__DATE__); }

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

int32_t RunDateStamp() {
  const std::tm now = LocalTimeNow();
  return DateStamp(now.tm_year + c_calendarBaseYear, now.tm_mon + 1, now.tm_mday);
}

}  // namespace pondra

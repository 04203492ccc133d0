/*
 * Opens the log file, takes from the registry which categories are written, and begins each line.
 * Construction fills in the category names and goes on to `Restart`, which reads the two general
 * switches and leaves the rest to `OpenLogFile`. The category of a line is state held by the log:
 * `Select` sets it and `StartLine` reads it, so selection has to come first.
 */
#include "support/log.h"

#include <fstream>
#include <locale>

#include "support/dates.h"
#include "support/settings.h"
#include "support/text16.h"

namespace pondra {
namespace {

// Indexed by the number of the `LogCategory`, so the order must be that of the enum: entry 20 is
// "Statistic". Each text is both the registry value's name and the prefix of a line.
constexpr std::u16string_view c_categoryNames[] = {
    u"Debug",
    u"DebugAbbreviation",
    u"DebugCharacter",
    u"DebugConnection",
    u"DebugContourLine",
    u"DebugJustification",
    u"DebugLabelOverlap",
    u"DebugMemory",
    u"DebugPath",
    u"DebugProxy",
    u"DebugRaster",
    u"DebugRightToLeft",
    u"DebugRiver",
    u"DebugScore",
    u"DebugSelfOverlap",
    u"DebugXml",
    u"Error",
    u"InfoLabel",
    u"InfoTrialPosition",
    u"PlotStreetCurves",
    u"Statistic",
    u"Warning",
    u"WarningAssertFailed",
};
static_assert(std::size(c_categoryNames) == c_logCategoryCount);

/// What the registry value "Standard" switches on.
constexpr LogCategory c_standardCategories[] = {LogCategory::Error, LogCategory::Statistic, LogCategory::Warning};

constexpr const char* c_defaultLogDirectory = "/log";

std::string LogDirectory() {
  const std::u16string directory = ReadRegString(u"LogDir", LogSettingsKey());
  return directory.empty() ? c_defaultLogDirectory : ToUtf8(directory);
}

}  // namespace

EngineLog::EngineLog(std::string fileName)
    : m_fileName(std::move(fileName)), m_stream(std::make_unique<std::ofstream>()) {
  // The names must be in place before `Restart`, because `RefreshLogCategories` looks up each
  // switch by its entry's name.
  for (int category = 0; category < c_logCategoryCount; ++category) {
    m_categories[category].name = c_categoryNames[category];
  }
  Restart();
}

EngineLog::~EngineLog() = default;

void EngineLog::Restart() {
  m_stream->close();
  m_currentCategory = LogCategory::None;
  m_enable = ReadRegBool(LogSettingsKey(), u"Enable");
  m_printCategory = ReadRegBool(LogSettingsKey(), u"PrintCategory");
  OpenLogFile();
}

void EngineLog::OpenLogFile() {
  if (!m_enable) return;
  m_stream->close();
  // Closing a stream that has no open file sets its fail bit, which is dropped here.
  m_stream->clear();
  // The host may have set a locale that groups digits or has a decimal comma.
  m_stream->imbue(std::locale::classic());
  m_stream->open(LogDirectory() + '/' + m_fileName);
  *m_stream << std::fixed;

  // Comes before `Select`, whose answer rests on the flags read here; otherwise the header would
  // follow outdated switches.
  RefreshLogCategories();
  if (Select(LogCategory::Statistic)) WriteHeader();
  m_values.clear();
}

EngineLog& EngineLog::StartLine() {
  *this << '\n';
  // `None` is -1 and would index before the array, so it gets no prefix.
  if (m_printCategory && m_currentCategory != LogCategory::None) {
    *this << m_categories[static_cast<int>(m_currentCategory)].name << ":\t";
  }
  return *this;
}

std::ostream& EngineLog::stream() { return *m_stream; }

void EngineLog::RefreshLogCategories() {
  for (LogCategoryEntry& entry : m_categories) entry.enabled = ReadRegBool(LogSettingsKey(), entry.name);
  // "Standard" only adds: its categories go on even where their own values are off, and the others
  // keep what was read above.
  if (!ReadRegBool(LogSettingsKey(), u"Standard")) return;
  for (const LogCategory category : c_standardCategories) m_categories[static_cast<int>(category)].enabled = true;
}

void EngineLog::WriteHeader() {
  StartLine() << "Map Name:  \t" << ReadRegString(u"MapName", LogSettingsKey());
  StartLine() << "Build Date:\t" << BuildDate();
  StartLine() << "Run Date:  \t" << RunDateStamp();
  StartLine() << "Build:     \tRelease";
}

std::ostream& StreamWideString(std::ostream& stream, std::u16string_view text) { return stream << WideToAscii(text); }

EngineLog& LogLabelledText(EngineLog& log, std::string_view label, std::string_view text) {
  return log << label << '\t' << text << '\t';
}

EngineLog& LogLabelledInt(EngineLog& log, std::string_view label, int64_t number) {
  return LogLabelledText(log, label, std::to_string(number));
}

}  // namespace pondra

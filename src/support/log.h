#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

// The engine's text log. A message is one line, written in either of two ways:
//
//     LogLine(LogCategory::Warning, "raster too large\t", cells);
//     if (SelectLogCategory(LogCategory::Debug)) LogStream() << "length\t" << SomethingCostly();

namespace pondra {

/// What a message is about. Each category is switched on by the registry value of its name.
enum class LogCategory : int32_t {
  None = -1,  ///< Never enabled.
  Debug = 0,
  DebugAbbreviation = 1,
  DebugCharacter = 2,
  DebugConnection = 3,
  DebugContourLine = 4,
  DebugJustification = 5,
  DebugLabelOverlap = 6,
  DebugMemory = 7,
  DebugPath = 8,
  DebugProxy = 9,
  DebugRaster = 10,
  DebugRightToLeft = 11,
  DebugRiver = 12,
  DebugScore = 13,
  DebugSelfOverlap = 14,
  DebugXml = 15,
  Error = 16,
  InfoLabel = 17,
  InfoTrialPosition = 18,
  PlotStreetCurves = 19,
  Statistic = 20,
  Warning = 21,
  WarningAssertFailed = 22,
};

inline constexpr int c_logCategoryCount = 23;

/// A category's name and whether its messages are written.
struct LogCategoryEntry {
  std::u16string_view name;
  bool enabled = false;
};

/// The one log of the process, shared by all its engines and not safe for use from several threads. Unless the registry
/// value "Enable" is set it opens no file. When the file cannot be opened, messages are lost without notice.
class EngineLog {
 public:
  static EngineLog& Instance() {
    static EngineLog log("PondraCoreC.log");
    return log;
  }

  ~EngineLog();

  /// Starts again as if newly made: reads the master switch and "PrintCategory", and opens the file.
  void Restart();

  /// Opens the file afresh in the directory "LogDir", re-reads the categories, writes the header and forgets the named
  /// values. Does nothing while the master switch is off.
  void OpenLogFile();

  bool IsEnabled() const { return m_enable; }

  bool IsEnabled(LogCategory category) const {
    return m_enable && category != LogCategory::None && m_categories[static_cast<int>(category)].enabled;
  }

  /// Makes `category` that of the lines to come, and tells whether they are wanted.
  bool Select(LogCategory category) {
    m_currentCategory = category;
    return IsEnabled(category);
  }

  /// Begins a line of the selected category, wanted or not.
  EngineLog& StartLine();

  /// The file, for routines that write to any stream. Doubles appear with six decimals.
  std::ostream& stream();

  /// The number kept under `key`, at first 0.
  double& Value(const std::string& key) { return m_values[key]; }

 private:
  explicit EngineLog(std::string fileName);

  void RefreshLogCategories();
  void WriteHeader();

  std::string m_fileName;
  LogCategoryEntry m_categories[c_logCategoryCount];
  std::unique_ptr<std::ofstream> m_stream;
  LogCategory m_currentCategory = LogCategory::None;
  bool m_enable = false;
  bool m_printCategory = false;
  std::map<std::string, double> m_values;
};

/// Whether the master switch is on.
inline bool IsLogEnabled() { return EngineLog::Instance().IsEnabled(); }

/// Whether messages of a category are wanted. Leaves the selection alone.
inline bool IsLogCategoryEnabled(LogCategory category) { return EngineLog::Instance().IsEnabled(category); }

/// Selects the category of the lines to come. Write them only if the result is true.
inline bool SelectLogCategory(LogCategory category) { return EngineLog::Instance().Select(category); }

/// Begins a line: the line break and, with "PrintCategory", the name of the selected category.
inline EngineLog& LogStream() { return EngineLog::Instance().StartLine(); }

/// Empties the log file and applies the registry's current categories.
inline void ReopenLogFile() { EngineLog::Instance().OpenLogFile(); }

/// Named numbers that last until the log file is opened again. One that was never set is 0.
inline double GetLogValue(const std::string& key) { return EngineLog::Instance().Value(key); }
inline void SetLogValue(const std::string& key, double value) { EngineLog::Instance().Value(key) = value; }

/// Writes 16-bit text up to its first NUL, with "*" for each character from U+0080 up.
std::ostream& StreamWideString(std::ostream& stream, std::u16string_view text);

/// Writes one item and flushes, so that the log is complete should the process die. Takes 16-bit text and whatever a
/// stream takes; enumerators and 8-bit integers appear as numbers. Other types overload `LogPut` in their own headers.
template <class Item>
EngineLog& LogPut(EngineLog& log, const Item& item) {
  if constexpr (std::is_convertible_v<const Item&, std::u16string_view>) {
    StreamWideString(log.stream(), item);
  } else if constexpr (std::is_enum_v<Item> || std::is_same_v<Item, int8_t> || std::is_same_v<Item, uint8_t>) {
    log.stream() << static_cast<int64_t>(item);
  } else {
    log.stream() << item;
  }
  log.stream().flush();
  return log;
}

template <class Item>
EngineLog& operator<<(EngineLog& log, const Item& item) {
  return LogPut(log, item);
}

/// Writes the items as one line if the category is enabled. They are evaluated either way.
template <class... Items>
void LogLine(LogCategory category, const Items&... items) {
  if (SelectLogCategory(category)) [[unlikely]] {
    (LogStream() << ... << items);
  }
}

/// Write one field of a tab-separated line: the label, a tab, the value, a tab.
EngineLog& LogLabelledText(EngineLog& log, std::string_view label, std::string_view text);
EngineLog& LogLabelledInt(EngineLog& log, std::string_view label, int64_t number);

}  // namespace pondra

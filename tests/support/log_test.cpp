/*
 * Checks the log from its settings to the text in its file. Most tests hold a LogCapture, write
 * through the log functions and compare the whole file. Settings changed midway are followed by
 * ReopenLogFile, which has to pick them up.
 */
#include "support/log.h"

#include <gmock/gmock.h>

#include "support/dates.h"
#include "support/log_capture.h"
#include "support/log_in_out.h"
#include "support/object_registry.h"
#include "support/settings.h"

namespace pondra {
namespace {

using namespace testing;

TEST(Log, OpensNoFileWithoutTheMasterSwitch) {
  const ScratchRegistry registry;
  // Everything but "Enable" is set, so the missing file can only be due to that switch.
  registry.Set(LogSettingsKey(), u"LogDir", registry.directory().u16string());
  registry.Set(LogSettingsKey(), u"Statistic", 1u);
  EngineLog::Instance().Restart();
  ReopenLogFile();
  EXPECT_FALSE(SelectLogCategory(LogCategory::Statistic));
  EXPECT_FALSE(exists(registry.directory() / "PondraCoreC.log"));
}

TEST(Log, WritesTheItemsOfEnabledCategoriesOnly) {
  const LogCapture log({u"WarningAssertFailed"});
  LogLine(LogCategory::Warning, "unwanted");
  // The text ends at its null character and the letter outside ASCII comes out as an asterisk. The
  // int8_t is written as the number 65, not as a letter, and the category as its number.
  LogLine(LogCategory::WarningAssertFailed, u"Tromsø\0ignored", ' ', 1.5, ' ', true, ' ', int8_t{65}, ' ',
          LogCategory::Error);
  LogLabelledInt(LogLabelledText(LogStream(), "kind", "line"), "count", 3);
  EXPECT_EQ(log.Text(), "\nTroms* 1.500000 1 65 16\nkind\tline\tcount\t3\t");
}

TEST(Log, ReopeningStartsAfreshAndKeepsTheStandardCategories) {
  const LogCapture log({u"Standard", u"PrintCategory", u"Debug"});
  LogLine(LogCategory::Debug, "old map");
  SetLogValue("labels", 4.0);
  // Debug goes off before the reopening, so "d" must be missing afterwards. Error and Warning have
  // no switch of their own here and come through by "Standard".
  log.registry().Set(LogSettingsKey(), u"Debug", 0u);
  log.registry().Set(LogSettingsKey(), u"MapName", u"Zürich");

  ReopenLogFile();
  LogLine(LogCategory::Debug, "d");
  LogLine(LogCategory::Error, "e");
  LogLine(LogCategory::Warning, "w");
  EXPECT_THAT(log.Text(), MatchesRegex("\nStatistic:\tMap Name:  \tZ\\*rich"
                                       "\nStatistic:\tBuild Date:\t[0-9]{8}"
                                       "\nStatistic:\tRun Date:  \t[0-9]{8}"
                                       "\nStatistic:\tBuild:     \tRelease"
                                       "\nError:\te\nWarning:\tw"));
  EXPECT_EQ(GetLogValue("labels"), 0.0);
}

TEST(Log, UsesItsDirectoryAsGivenOnceThatExists) {
  const LogCapture log({u"Debug"});
  const auto directory = log.registry().directory() / u"Übersicht";
  log.registry().Set(LogSettingsKey(), u"LogDir", directory.u16string());
  ReopenLogFile();
  // The directory does not exist yet, so this line has nowhere to go.
  LogLine(LogCategory::Debug, "lost");

  // True only if the directory is made by this call, which also shows that the log did not create
  // it.
  ASSERT_TRUE(create_directory(directory));
  ReopenLogFile();
  LogLine(LogCategory::Debug, "kept");
  EXPECT_EQ(FileText(directory / "PondraCoreC.log"), "\nkept");
}

TEST(Log, TracesScopesAndAnnouncesTheOneLookedFor) {
  // Ids run in sequence, so the next scope gets this one plus 1, as long as no other LogInOut is
  // made in between. This one ends before the log is on and leaves no trace in the text.
  const int32_t next = LogInOut("earlier").id() + 1;
  const LogCapture log({u"Debug"});
  { const LogInOut scope("Place", next); }
  const std::string id = std::to_string(next);
  EXPECT_EQ(log.Text(), "\n\"LogInOut\"\tLogInOut\tidToLookFor\t" + id + "\tm_id\t" + id + "\t\nLogInOut\t" + id +
                            "\tPlace\t in\nLogInOut\t" + id + "\tPlace\t out");
}

TEST(Log, ListsTheRegisteredObjectsThatOutliveTheirRegistry) {
  const LogCapture log({u"DebugMemory"});
  // The first round leaves nothing registered and must write nothing. MatchesRegex covers the
  // whole text, so a report from that round would fail the test.
  for (const bool leak : {false, true}) {
    ObjectRegistry registry;
    registry.UnregisterObject(registry.RegisterObject(&log));
    if (leak) registry.RegisterObject(&log);
  }
  EXPECT_THAT(log.Text(), MatchesRegex("\nMemory leak! Objects not destroyed!\nid\t1\tptr\t0x[0-9a-f]+"));
}

TEST(Log, ReadsTheCompilersDates) {
  // The compiler pads a day below 10 with a second space. The result is year * 10000 + month * 100
  // + day; a missing year or an unknown month gives 0.
  EXPECT_EQ(ParseBuildDate("Jan  7 2024"), 20240107);
  EXPECT_EQ(ParseBuildDate("Dec 31 1999"), 19991231);
  EXPECT_EQ(ParseBuildDate("Dec 31"), 0);
  EXPECT_EQ(ParseBuildDate("Xyz 31 1999"), 0);
}

}  // namespace
}  // namespace pondra

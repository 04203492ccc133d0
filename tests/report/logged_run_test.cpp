// The run report as a logged run writes it, and the step times that it keeps.

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/run/callbacks.h"
#include "engine/run/process_timer.h"
#include "engine/run/run_state.h"
#include "pondra/clock.h"
#include "support/log_capture.h"
#include "support/scoped_restore.h"
#include "support/test_map.h"

namespace pondra {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Right-aligns the number, so Right(2, 10) is nine blanks and a 2. The digits must not outnumber
// the width: the difference is unsigned and would wrap to a huge count.
std::string Right(int value, size_t width) {
  const std::string digits = std::to_string(value);
  return std::string(width - digits.size(), ' ') + digits;
}

// Fills up with blanks on the right, and cuts a text longer than the width, since resize works in
// both directions.
std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

/// Two towns, two labels of ten characters in all, and nothing else.
class LoggedRun : public testing::Test {
 protected:
  LoggedRun() {
    map.AddPoint({100, 100}, u"Oslo");
    map.AddPoint({300, 200}, u"Bergen");
  }

  TestMap map{Envelope{0, 0, 400, 300}};
};

TEST_F(LoggedRun, WritesTheBlocksInTheOrderOfTheRun) {
  const LogCapture log({u"Debug"});
  ASSERT_EQ(map.Place().placed.size(), 2U);
  const std::string text = log.Text();

  const std::string step = "process: \\[[01]\\] ";
  const std::vector<std::string> blocks = {
      "\\* 0\\*store labels characters\\(ensureR +\\*",
      "\\* 0\\*" + step + "LOAD FEATURES AND LABELS ",
      "\\* 1\\*" + step + "CONNECT LINE FEATURES ",
      "set labels characters separate:",
      "separation module: [0-3]",
      "actual time: 00:00:[0-9]{2}",
      "\\* 2\\*" + step + "EXTRACT LAND/SEA AREAS ",
      "\\*[ 0-9]{2}\\*copy labels characters\\(ensureR +\\*",
      "get features maximum rasterisation weight:",
      "get labels maximum rasterisation weight:",
      "pondra run parameters - run: +0-\\[0\\]",
      "quality level: 3 scaling factor:",
      "map bounds - w: +0\\.0000 +[0-9]+\\.0000 +500\\.0000",
      "global parameters:",
      "\\* 3\\*" + step + "EXTRACT LABELS ",
      "\\* 4\\*" + step + "GET LABELS DIMENSIONS ",
      "\\* 5\\*" + step + "FILTER FEATURES ",
      "\\* 6\\*" + step + "FILTER LABELS ",
      "\\* 7\\*" + step + "RASTERISE FEATURES - pixels: +[0-9]+ x +[0-9]+ ",
      "\\* 8\\*" + step + "GET LABELS TRIAL POSITIONS ",
      "\\* 9\\*" + step + "FILTER LABEL TRIAL POSITIONS +\\[024\\] ",
      "\\* 9\\*labels optimum position - scores:",
      "\\*10\\*" + step + "GET LABELS OPTIMUM POSITION - number of passes: [0-9]\\*",
      "\\*10\\*labels optimum position - scores:",
      "\\*11\\*" + step + "FILTER OVERLAPPING LABELS - number of passes: [0-9] ",
      "\\*11\\*labels optimum position - scores:",
      "\\*12\\*" + step + "GET LABELS FINAL POSITION ",
      "\\*12\\*labels optimum position - scores:",
      "actual time: 00:00:[0-9]{2}     average: ",
      "\\*13\\*" + step + "CONNECT FEATURES OL ",
      "\\*finalcheck st +[0-9]+  ok ",
      "\\*finalcheck pl\\[3\\] +[0-9]+  ok \\[ +[0-9]+\\] \\[ +[1-9][0-9]*\\]",
  };
  // Each pattern is sought only in what follows the previous match. Other lines may stand between
  // two blocks, but a block that comes too early is no longer there to be found, so the loop
  // proves the order as well as the presence.
  std::string rest = text;
  for (const std::string& block : blocks) {
    SCOPED_TRACE(block);
    std::smatch found;
    // A missing block ends the test here, because without a match there is no suffix to go on
    // with.
    ASSERT_TRUE(std::regex_search(rest, found, std::regex(block)));
    // The match points into rest, so its suffix first becomes a string of its own, which then
    // replaces rest.
    rest = found.suffix();
  }
  EXPECT_THAT(rest, Not(HasSubstr("process:")));
}

TEST_F(LoggedRun, ShowsTheCountsOfTheMap) {
  const LogCapture log({u"Debug"});
  map.Place();
  const std::string text = log.Text();

  // Every step checks two features and two labels of kind 1, the point, and finds no count amiss.
  for (const int process : {0, 1, 2, 3, 4, 12, 13}) {
    SCOPED_TRACE(process);
    // The newline ties the frame to the start of a line; step 3 gives "* 3*" there.
    const std::string frame = "\n*" + Right(process, 2) + "*";
    EXPECT_THAT(text, HasSubstr(frame + "number of features: " + Right(2, 10) + " " + Right(0, 10) + " "));
    EXPECT_THAT(text, HasSubstr(frame + "number of labels: " + Right(2, 10) + " " + Right(0, 10) + " "));
  }
  // Codes that begin with et mark a count that does not add up.
  EXPECT_THAT(text, Not(HasSubstr("**[et")));
  EXPECT_THAT(text, HasSubstr("feature type: 1 " + Right(2, 10) + " " + Right(2, 10)));
  // A type without features is left out, not shown with zeros.
  EXPECT_THAT(text, Not(HasSubstr("feature type: 2")));

  // The uses that the map makes: two labels of ten characters in all, one to a feature.
  EXPECT_THAT(text, HasSubstr("    max " + Padded("Labels:", 26) + " " + Right(0, 10) + " utl: " + Right(2, 10)));
  // The number before utl is the limit, the one after it the largest use.
  EXPECT_THAT(text,
              HasSubstr("    max " + Padded("Feature labels    :", 26) + " " + Right(0, 10) + " utl: " + Right(1, 10)));
  EXPECT_THAT(text, HasSubstr("    max " + Padded("Total label characters:", 26) + " " + Right(0, 10) +
                              " utl: " + Right(10, 10)));
  EXPECT_THAT(text, HasSubstr("[pl]*\n"));
  EXPECT_THAT(text, HasSubstr("no capacity limit hit:"));
  EXPECT_THAT(text, HasSubstr("    max " + Padded("Strategy characters", 26) + " " + Right(400, 10) + " utl: "));
  EXPECT_THAT(text, HasSubstr("processing capacity utilizations:" + Right(10, 11)));
  EXPECT_THAT(text, HasSubstr("processing error: not found"));
}

TEST_F(LoggedRun, NotesTheLargestWeightsOfBothRasters) {
  map.AddPoint({200, 50}, u"Narvik").SetWeight(250);
  PointClass& heavy = map.NewPointClass();
  // Tromso is light as a symbol, 40, and heavy as a label, 600, whereas Narvik has the heaviest
  // symbol, 250. A figure taken from the wrong raster would therefore show.
  heavy->SetLabelWeight(600);
  map.AddPoint({50, 250}, u"Tromso", heavy).SetWeight(40);
  const LogCapture log({u"Debug"});
  map.Place();
  const std::string text = log.Text();

  // The heaviest symbol outweighs the border, which counts 1 while the raster is sized; the heaviest label is Tromso.
  const std::string frame = "\n\\*[ 0-9]{2}\\*";
  const std::string ticks = "\\* +[0-9]+\\*";
  EXPECT_THAT(
      text, ContainsRegex(frame + "get features maximum rasterisation weight: {7}" + Right(250, 10) + " {3}" + ticks));
  EXPECT_THAT(text,
              ContainsRegex(frame + "get labels maximum rasterisation weight: {7}" + Right(600, 10) + " {5}" + ticks));
  EXPECT_LT(text.find("get labels maximum"), text.find("pondra run parameters"));
}

TEST(LoggedRunAbbreviations, CountTheLabelsThatStandAbbreviated) {
  using enum PondraEngine::DictionaryRecordType;
  struct Case {
    const char* name;
    std::function<void(TestMap&)> build;
    std::u16string_view text;
    std::u16string_view placedAs;
  };
  // The end is captured by value because the returned function runs after this call is over. The
  // street starts at x = 100, so an end of 145 makes it 45 long and an end of 300 makes it 200.
  const auto street = [](double end) {
    return [end](TestMap& map) {
      map.streetClass()->SetAbbreviation(AbbreviationMode::Dictionary);
      map.streetClass()->SetDictionaryIndex(map.AddDictionary(u"streets", {{u"Street", u"St", Tran}}));
      map.AddStreet({{100, 250}, {end, 250}}, u"Elm Street");
    };
  };
  // A class fixed to the right of its point leaves shortening, not another side, as the way out of
  // a conflict.
  const auto fixedRight = [](TestMap& map, int32_t priority) -> PointClass& {
    PointClass& labelClass = map.NewPointClass();
    labelClass->SetPlacementCode(PointPlacementCode::Right);
    labelClass->SetPriority(priority);
    return labelClass;
  };
  // "Elm Street" is 60 wide: a street of 45 takes it only as "Elm St", one of 200 whole. The town's label gives way to
  // the capital's by its dictionary form.
  const std::vector<Case> cases = {
      {"short street", street(145), u"Elm Street", u"Elm St"},
      {"long street", street(300), u"Elm Street", u"Elm Street"},
      {"town before a capital",
       [&](TestMap& map) {
         // Priority 2 yields to the capital's 1, and only 90 units lie between the two points.
         PointClass& yielding = fixedRight(map, 2);
         yielding->SetAbbreviation(AbbreviationMode::Dictionary);
         yielding->SetDictionaryIndex(map.AddDictionary(u"places", {{u"Valley", u"Vy", Tran}}));
         map.AddPoint({290, 250}, u"Capital", fixedRight(map, 1)).SetWeight(0);
         map.AddPoint({200, 250}, u"Upper Long Valley", yielding);
       },
       u"Upper Long Valley", u"Upper Long Vy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds a map of its own, so classes and dictionaries cannot reach the next one.
    TestMap map;
    c.build(map);
    const LogCapture log({u"Debug"});
    const MapResult result = map.Place();
    ASSERT_TRUE(result.IsPlaced(c.text));
    // The label is looked up by its full text, while its text member holds the form that was
    // placed.
    EXPECT_EQ(result.Label(c.text).text, c.placedAs);
    // The comparison converts to 1 for "Elm St" and to 0 for the whole street name. No case
    // shortens more than one label.
    const int32_t abbreviated = c.placedAs != c.text;
    for (const int process : {11, 12}) {
      EXPECT_THAT(log.Text(), HasSubstr("\n*" + Right(process, 2) +
                                        "*number of labels abbreviated: " + Right(abbreviated, 10) + " "));
    }
  }
}

TEST_F(LoggedRun, WritesNothingWithoutItsCategory) {
  // Another category selects another part of the log: the statistics appear, the report stays out,
  // and both labels are placed all the same.
  const LogCapture log({u"Statistic"});
  ASSERT_EQ(map.Place().placed.size(), 2U);
  const std::string text = log.Text();
  EXPECT_THAT(text, HasSubstr("GET_TRIAL_POSITIONS"));
  EXPECT_THAT(text, Not(HasSubstr("process:")));
  EXPECT_THAT(text, Not(HasSubstr("****")));
}

/// Stops the run at the first poll of one step.
class StopInStep final : public PondraEngine::ProgressMonitor {
 public:
  StopInStep(const Eng& eng, ProcessNumber step) : m_eng(eng), m_step(step) {}
  // Sets the global back to -1 so that the next poll asks again, then compares the step in
  // progress with the one given. Polls in other steps let the run go on.
  bool IsCancelled() override {
    g_nextHaltCheck = -1;
    return CurrentProcess(m_eng) == m_step;
  }
  void Step(int32_t, int32_t) override {}

 private:
  // Referenced, not owned: the engine is the one that holds the monitor.
  const Eng& m_eng;
  ProcessNumber m_step;
};

TEST_F(LoggedRun, AStopIsObeyedWhileTheReportIsWritten) {
  // The counter is a global, so it has to be put back for the tests that follow.
  const ScopedRestore restore(g_nextHaltCheck);
  // Nothing but the report polls while the connection stage closes.
  g_nextHaltCheck = -1;
  map.eng().SetProgressMonitor(std::make_unique<StopInStep>(map.eng(), ProcessNumber::EndConnection));
  // Debug is not captured yet, so no report is written, the step closes without a poll and both
  // labels are placed.
  EXPECT_EQ(map.Place().placed.size(), 2U);

  // The same monitor now gets its poll, since Debug turns the report on. Warning brings in the
  // message about the stop.
  const LogCapture log({u"Debug", u"Warning"});
  g_nextHaltCheck = -1;
  EXPECT_THAT(map.Place().placed, IsEmpty());
  const std::string text = log.Text();
  EXPECT_THAT(text, HasSubstr("LabelEngineHalt"));
  EXPECT_THAT(text, Not(HasSubstr("EXTRACT LAND/SEA AREAS")));
  EXPECT_THAT(text, Not(HasSubstr("finalcheck")));
  // A stopped run must not leave its step number behind.
  EXPECT_EQ(CurrentProcess(map.eng()), ProcessNumber::None);
}

TEST_F(LoggedRun, AStepReportsItsOwnNumberAndTime) {
  map.Place();
  const LogCapture log({u"Debug"});
  Eng& eng = map.eng();
  // Marks the times of the stage as not run, so that only the timer below can make notRun false.
  MarkProcessTimesNotRun(eng, RunStage::Placement);
  {
    // The timer remembers its own step. When the block ends it stores the time and writes the line
    // for step 3, although the current number is None by then. The checks must therefore stay
    // outside the braces.
    const ProcessTimer timer(eng, ProcessNumber::BeginPlacement, "BEGIN_PROCESSES_PL");
    SetProcessNumber(eng, ProcessNumber::None);  // As the bracket does while it works.
    const int64_t start = ClockMilliseconds();
    // Waits actively, which gives the stored time a known lower bound of 20.
    while (ClockMilliseconds() < start + 20) {
    }
  }
  const ProcessTime time = GetProcessTime(eng, 3);
  EXPECT_FALSE(time.notRun);
  EXPECT_GE(time.ticks, 20);
  // The upper bound tells a duration from a reading of the clock.
  EXPECT_LT(time.ticks, 10000);
  EXPECT_THAT(log.Text(),
              ContainsRegex("\n\\* 3\\*process: \\[[01]\\] EXTRACT LABELS {35}\\*" + Right(time.ticks, 10) + "\\*"));
  EXPECT_EQ(CurrentProcess(eng), ProcessNumber::None);
}

}  // namespace
}  // namespace pondra

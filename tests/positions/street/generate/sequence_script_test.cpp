/*
 * Checks how a script of single characters becomes the table of attempts that the street search
 * works through. Interpret stores a script in the engine and has it interpreted, which rebuilds
 * g_sequenceTable and returns the number of entries. Entries prints that table as text for
 * comparison. What a script yields also depends on the step maxima and the dictionary level count,
 * so the tests vary these as well.
 */
#include "positions/street/generate/sequence_script.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/eng.h"
#include "engine/records/street_step_state.h"
#include "text/abbreviation/abbreviation_state.h"

namespace pondra {
namespace {

/// A label with three dictionary levels that can be abbreviated, split and compressed.
class SequenceScriptTest : public testing::Test {
 protected:
  // A step whose maximum is 0 yields no entries, so only these three can appear until a test opens
  // another.
  SequenceScriptTest() {
    for (const StreetStep step : {StreetStep::Abbreviation, StreetStep::Split, StreetStep::Compression}) {
      eng.streetSteps().table[step].maximum = 1;
    }
    eng.abbreviation().g_abbLevels.dictionary = 3;
  }

  int Interpret(const std::string& script) {
    eng.streetSteps().g_sequenceScript = script;
    return InterpretPositionSequence(eng, 0);
  }

  /// Each entry as step:delta/mode.
  std::string Entries(const std::string& script) {
    Interpret(script);
    std::string text;
    for (const SequenceEntry& entry : eng.streetSteps().g_sequenceTable) {
      // An attempt without a step has a delta of 0 and prints as its mode alone, such as /3.
      if (entry.delta != 0) text += std::to_string(static_cast<int>(entry.step)) + ":" + std::to_string(entry.delta);
      text += "/" + std::to_string(entry.mode) + " ";
    }
    return text;
  }

  Eng eng;
};

TEST_F(SequenceScriptTest, TurnsEachTokenIntoItsEntries) {
  EXPECT_EQ(Entries("*w*3*b3"), "3:1/2 3:-1/0 3:1/2 ");
  EXPECT_EQ(Entries("y o p"), "1:1/4 1:1/4 1:1/4 1:-200/0 ");
  // The x puts the attempt after it in mode 3 and holds for that entry only: the 5 is back in mode
  // 0.
  EXPECT_EQ(Entries("x05u0"), "/3 5:1/0 /0 ");
  EXPECT_EQ(Entries("4 b4 9 b0 b"), "/0 ");

  eng.streetSteps().table[StreetStep::Abbreviation].maximum = 0;
  EXPECT_EQ(Entries("op1"), "");
}

TEST_F(SequenceScriptTest, StopsAtItsLimits) {
  EXPECT_EQ(Interpret(std::string(300, '0')), 200);
  EXPECT_EQ(Interpret(std::string(100, 'o')), 200);
  // The zeros are characters 398 to 400, and only the first becomes an entry: the script is cut by
  // length here, long before the table is full.
  EXPECT_EQ(Interpret(std::string(397, '*') + "000"), 1);
}

TEST_F(SequenceScriptTest, TheLoadedScriptTriesEachLevelThenSplitsThenBoth) {
  // Filled with a visible character, so that any rest of the old script would show up in the
  // padding checked below.
  eng.streetSteps().g_sequenceScript = std::string(500, '9');
  LoadPositionSequenceScript(eng);
  const std::string& buffer = eng.streetSteps().g_sequenceScript;
  ASSERT_EQ(buffer.size(), c_sequenceScriptLength);
  EXPECT_EQ(buffer.find_first_not_of(' ', 164), std::string::npos);

  // With the free ends, 84 entries and two for each dictionary level.
  eng.streetSteps().table[StreetStep::FreeEnds].maximum = 1;
  EXPECT_EQ(InterpretPositionSequence(eng, 0), 84 + 2 * 3);
  const std::vector<SequenceEntry>& entries = eng.streetSteps().g_sequenceTable;
  EXPECT_EQ(entries[0].mode, 2);
  EXPECT_EQ(entries[4].step, StreetStep::FreeEnds);
  EXPECT_EQ(entries.back().step, StreetStep::Split);

  eng.abbreviation().g_abbLevels.dictionary = 150;
  // 84 + 2 * 150 would be 384, but the table stops at 200.
  EXPECT_EQ(InterpretPositionSequence(eng, 0), 200);

  // Without any step only the attempts without one are left.
  for (StreetStepTable::Column& column : eng.streetSteps().table.columns) column.maximum = 0;
  // buffer refers to g_sequenceScript itself, so Interpret assigns the string to itself and the
  // loaded script stays as it was.
  EXPECT_EQ(Entries(buffer), "/2 /4 ");
}

}  // namespace
}  // namespace pondra

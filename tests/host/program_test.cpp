/*
 * Runs the pondra-host program as a separate process and judges it by its exit code, its messages
 * and the files it leaves. Each test works in the directory of its own scratch registry, so file
 * names in the arguments are relative to it. The demo map covers a full run, and a scene with a
 * single point covers the cases where the exact result matters.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "module.h"
#include "support/scratch_registry.h"
#include "support/settings.h"

namespace pondra::host {
namespace {

using testing::HasSubstr;

/// Runs pondra-host in a directory of its own.
class Program : public testing::Test {
 protected:
  // The shell changes directory first, so the output file called said lands beside the results. It
  // holds both output streams of the last run alone, as each run overwrites it.
  int Run(const std::string& arguments) {
    const std::string program = ModuleBesideProgram().replace_filename("pondra-host");
    const int status = std::system(
        ("cd '" + m_registry.directory().string() + "' && '" + program + "' " + arguments + " >said 2>&1").c_str());
    // The status of system packs more than the exit code, which has to be taken out of it.
    return WEXITSTATUS(status);
  }

  std::string Text(const std::string& file) const { return FileText(m_registry.directory() / file); }

  void WriteSmallScene() const {
    // The text has a character that is special in XML, which the drawing test looks for in its
    // escaped form.
    std::ofstream(m_registry.directory() / "scene") << R"({"extent": [0, 0, 100, 100], "scale": 1000, "layers": [
        {"name": "a", "kind": "point", "label": {}, "features": [
          {"id": 1, "properties": {"text": "A<B"}, "geometry": {"type": "Point", "coordinates": [50, 50]}}]}]})";
  }

  ScratchRegistry m_registry;
};

TEST_F(Program, LabelsEveryLayerOfTheDemoMap) {
  ASSERT_EQ(Run("'" DEMO_SCENE "' --quality fast --svg map.svg --json map.json"), 0) << Text("said");
  EXPECT_THAT(Text("said"), testing::MatchesRegex("[0-9]+ placed, [0-9]+ unplaced, [0-9.]+ seconds\n"));
  EXPECT_THAT(Text("map.svg"), testing::EndsWith("</svg>\n"));

  std::map<std::string, int> placed;
  const auto result = nlohmann::json::parse(Text("map.json"));
  // Counting creates the entry, and asking for a layer without labels below gives 0, so both
  // directions are checked: labelled layers have labels and the others have none.
  for (const auto& label : result["placed"]) ++placed[label["layer"]];
  const auto scene = nlohmann::json::parse(FileText(DEMO_SCENE));
  for (const auto& layer : scene["layers"]) {
    EXPECT_EQ(placed[layer["name"]] > 0, layer.contains("label")) << layer["name"];
  }
}

TEST_F(Program, SaysHowSoonAStopThatItAsksForIsObeyed) {
  // A stop after 0 seconds still ends with exit code 0 and result 0, but places nothing and writes
  // no file.
  ASSERT_EQ(Run("'" DEMO_SCENE "' --cancel-after 0 --json stopped.json"), 0) << Text("said");
  EXPECT_THAT(Text("said"), testing::MatchesRegex("stop asked after 0.000 seconds; the place call returned [0-9.]+ "
                                                  "seconds later, stopped, result 0x00000000, 0 placed\n"));
  EXPECT_FALSE(std::filesystem::exists(m_registry.directory() / "stopped.json"));

  WriteSmallScene();
  // One point is done long before 1000 seconds, so the run must end as usual and say that the stop
  // was not needed.
  ASSERT_EQ(Run("scene --cancel-after 1000 --json map.json"), 0) << Text("said");
  EXPECT_THAT(Text("said"), testing::MatchesRegex("stop not asked: placing took [0-9.]+ seconds, less than 1000.000\n"
                                                  "1 placed, 0 unplaced, [0-9.]+ seconds\n"));
  EXPECT_TRUE(std::filesystem::exists(m_registry.directory() / "map.json"));
  EXPECT_EQ(Run("scene --cancel-after -1"), 1);
}

TEST_F(Program, FailsWithAMessageAndLeavesNoFile) {
  WriteSmallScene();
  EXPECT_EQ(Run("missing --svg map.svg"), 1);
  EXPECT_THAT(Text("said"), HasSubstr("cannot read missing"));
  EXPECT_EQ(Run(". --svg map.svg"), 1);
  EXPECT_THAT(Text("said"), HasSubstr(". is a folder; give the scene's JSON file"));
  // The SVG could be written and the JSON not; the count at the end shows that no SVG stays behind
  // from such a half-finished run.
  EXPECT_EQ(Run("scene --svg map.svg --json nowhere/map.json"), 1);
  EXPECT_THAT(Text("said"), HasSubstr("cannot write nowhere/map.json"));
  // Opening this Linux device succeeds and writing to it fails for lack of space, so the failure
  // comes later than for a missing folder.
  EXPECT_EQ(Run("scene --svg /dev/full"), 1);
  EXPECT_EQ(Run("scene --quality good"), 1);
  // What remains is the scene and the file of messages.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_registry.directory()), {}), 2);
}

TEST_F(Program, DrawsWhatTheDebugSettingsAskFor) {
  WriteSmallScene();
  ASSERT_EQ(Run("scene --svg plain.svg"), 0);
  // The text is set character by character, so the sign stands alone in its element.
  EXPECT_THAT(Text("plain.svg"), HasSubstr(">&#60;</text>"));
  EXPECT_THAT(Text("plain.svg"), testing::Not(HasSubstr("<path")));
  // The setting is made between two runs of the same scene, so the path in the second drawing can
  // come from nothing else.
  m_registry.Set(DebugSettingsKey(), u"DrawCharacterBoxes", 1u);
  ASSERT_EQ(Run("scene --svg debug.svg"), 0);
  EXPECT_THAT(Text("debug.svg"), HasSubstr("<path"));
}

}  // namespace
}  // namespace pondra::host

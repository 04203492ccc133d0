/*
 * Tests the built module from outside, as an application would use it: its exported functions, its
 * registration, and the labels that it makes for small scenes. The module is found beside the test
 * program and loaded while the tests run. The HostedMap tests label one point in the middle of a
 * map, typeset the result on the host's side and compare positions. Map units equal points on
 * paper there, so label sizes and coordinates can be compared directly.
 */
#include "module.h"

#include <dlfcn.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>

#include "labelling.h"
#include "objects/host_classes.h"
#include "output/typesetter.h"
#include "pondra/class_registry.h"
#include "pondra/classes.h"
#include "scene/scene_reader.h"
#include "support/scratch_registry.h"

namespace pondra::host {
namespace {

// Nothing closes the handle, so the module stays loaded and keeps its state from one call to the
// next. RTLD_NOW resolves all symbols at once, which shows a missing one at loading and not in the
// middle of a test.
HRESULT CallExport(const char* name) {
  return reinterpret_cast<HRESULT (*)()>(dlsym(dlopen(ModuleBesideProgram().c_str(), RTLD_NOW), name))();
}

/// One point on paper is one metre.
Scene SceneWith(const std::string& keys) {
  Scene scene = ParseScene(R"({"extent": [0, 0, 400, 400], "scale": 1, )" + keys + "}");
  // Replaces the scale of 1 in the JSON, which is there because the reader refuses a scene without
  // one. Both scales must be equal, or labels that follow the reference scale would change size.
  scene.view.scale = scene.view.referenceScale = 1.0 / MetresPerPoint(1.0);
  return scene;
}

TEST(Module, ExportsItsFourFunctionsAndNothingElse) {
  const std::string command = "nm -D --defined-only --just-symbols '" + ModuleBesideProgram().string() + "'";
  FILE* const listing = popen(command.c_str(), "r");
  std::vector<std::string> names;
  // The width leaves one of the 1024 places for the closing zero. nm sorts by name, so the
  // expected list is in alphabetical order.
  for (char name[1024]; std::fscanf(listing, "%1023s", name) == 1;) names.push_back(name);
  pclose(listing);
  EXPECT_THAT(names,
              testing::ElementsAre("DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer"));
}

TEST(Module, IsRegisteredLabelsAMapAndIsUnregistered) {
  // Declared first, so it outlasts each call that touches the registry.
  const ScratchRegistry registry;
  // Unregistering what was never registered must succeed, and so must registering twice.
  EXPECT_EQ(CallExport("DllUnregisterServer"), S_OK);
  ASSERT_EQ(CallExport("DllRegisterServer"), S_OK);
  ASSERT_EQ(CallExport("DllRegisterServer"), S_OK);
  const RegistryKey name(RegistryRoot::ClassesRoot, u"orvoPondra.PondraOverposter");
  EXPECT_EQ(name.SubKey(u"CurVer").Text(u""), u"orvoPondra.PondraOverposter.1");
  EXPECT_EQ(name.SubKey(u"CLSID").Text(u""), GuidToText(c_clsidPondraOverposter));
  {
    // The block ends the lives of the overposter, the labelling and the classes before the live
    // objects are counted.
    const HostClasses classes;
    const auto overposter = CreateObject<IPondraOverposter>(c_clsidPondraOverposter);
    ASSERT_TRUE(overposter);
    // The barrier covers 200 to 400 both ways, so the town at (300, 300) has no room and the one
    // at (100, 100) is free.
    const Labelling labelling = LabelScene(*overposter, SceneWith(R"(
        "barriers": [{"box": [200, 200, 400, 400]}],
        "layers": [{"name": "towns", "kind": "point", "label": {}, "features": [
          {"id": 1, "properties": {"text": "Free"}, "geometry": {"type": "Point", "coordinates": [100, 100]}},
          {"id": 2, "properties": {"text": "Barred"}, "geometry": {"type": "Point", "coordinates": [300, 300]}}]}])"));
    EXPECT_THAT(labelling.placed, testing::ElementsAre(testing::Field(&Label::featureId, 1)));
    EXPECT_THAT(labelling.unplaced, testing::ElementsAre(testing::Field(&Label::featureId, 2)));
  }
  EXPECT_EQ(LiveObject::Count(), 0);

  // The answer is S_FALSE even though no object is left: the module does not offer to be unloaded.
  EXPECT_EQ(CallExport("DllCanUnloadNow"), S_FALSE);
  EXPECT_EQ(CallExport("DllUnregisterServer"), S_OK);
  EXPECT_FALSE(name.Exists());
  EXPECT_FALSE(CreateObject<IPondraOverposter>(c_clsidPondraOverposter));
}

class HostedMap : public testing::Test {
 protected:
  /// The label of a point at the map's centre.
  SetLabel LabelPoint(const std::string& text, const std::string& labelKeys) {
    // The text is pasted into JSON as it stands, so escapes in it are JSON's own and a quotation
    // mark would end the string.
    m_scene = SceneWith(R"("layers": [{"name": "a", "kind": "point", "symbol": {"size": 4}, "label": {"size": 20, )" +
                        labelKeys + R"(}, "features": [{"id": 1, "properties": {"text": ")" + text +
                        R"("}, "geometry": {"type": "Point", "coordinates": [200, 200]}}]}])");
    m_labelling = LabelScene(*CreateOverposter(ModuleBesideProgram()), m_scene);
    // Throws when nothing was placed, which fails the test before it reads a label that is not
    // there.
    return Typeset(m_scene, m_labelling.placed).at(0);
  }

 private:
  // First of the members, so destroyed last. The scene and the labelling are members because the
  // tests still follow the label pointer after LabelPoint has returned.
  HostClasses m_classes;
  Scene m_scene;
  Labelling m_labelling;
};

// The host knows only the two ends of the baseline, so any difference in measuring shows at the last character.
TEST_F(HostedMap, TheHostSetsATextAsLongAsTheEngineMadeIt) {
  for (const char* keys : {R"("kerning": true)", R"("kerning": false)", R"("width": 70, "kerning": false)",
                           R"("letter_spacing": 40, "kerning": false)", R"("word_spacing": 250, "kerning": false)"}) {
    const SetLabel set = LabelPoint("AVA To H", std::string(R"("method": "e", )") + keys);
    // The text ends with an H, and the baseline ends after it, so its advance is added to where it
    // starts. At a width of 100 that is about 15.04 units, at 70 about 10.53.
    const double lastAdvance = 20.0 * 1540 / 2048 * set.label->characterWidth / 100;
    EXPECT_NEAR(set.glyphs.back().frame.origin.x + lastAdvance, set.label->paths[0][1].x, 0.2) << keys;
  }
}

TEST_F(HostedMap, LinesAreStackedAboveTheLastBaseline) {
  const SetLabel set = LabelPoint(R"(HH\r\nHHHH)", R"("method": "centred")");
  // Two letters and four, with no glyph for the line break.
  ASSERT_EQ(set.glyphs.size(), 6);
  const double middle = (set.glyphs.front().ink[3].y + set.glyphs.back().ink[0].y) / 2;
  EXPECT_NEAR(middle, 200, 0.5);
  // Centred over four equal letters, the two upper ones start one letter in, so glyph 0 stands
  // over glyph 3, the second of the lower line.
  EXPECT_NEAR(set.glyphs[0].frame.origin.x, set.glyphs[3].frame.origin.x, 0.1);
}

TEST_F(HostedMap, ALeaderEndsOnItsFeature) {
  const SetLabel set = LabelPoint("Inn", R"("offset": 30, "background": {"margins": [2, 2, 2, 2]})");
  ASSERT_TRUE(set.label->leaderEnd);
  // The symbol has size 4, so its edge lies 2 from the centre; the rest allows for rounding.
  EXPECT_LE(std::hypot(set.label->leaderEnd->x - 200, set.label->leaderEnd->y - 200), 2.01);
}

}  // namespace
}  // namespace pondra::host

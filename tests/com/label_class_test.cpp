/*
 * Runs a table of label settings through AddLabelClass and checks which of them are refused. A
 * case takes a parsed scene, changes one measure of its text, starts the overposter on it and adds
 * the class. A refusal must be E_FAIL; an accepted class must go on to place one label, which
 * shows that the odd measure does no harm in the later steps either.
 */
#include "com/input/label_class.h"

#include <cmath>
#include <functional>
#include <limits>

#include "com/com_fixture.h"
#include "com/host_calls.h"
#include "objects/geometry.h"
#include "objects/label_class.h"

namespace pondra {
namespace {

using enum HostGeometryType;
using LabelClassConversion = ComTest;

constexpr double c_infinite = std::numeric_limits<double>::infinity();

// A class is refused only for a measure that it reads and that would give numbers that are not finite. A large
// finite measure is no reason, nor is the threshold of a leader, which is a distance: one larger than the map gives no
// leader.
TEST_F(LabelClassConversion, RefusesOnlyAMeasureThatItReadsAndThatIsNotFinite) {
  struct Case {
    const char* name;
    std::string layerKeys;
    // Applied to the parsed settings and not written into the keys, because JSON has no notation
    // for infinity or NaN.
    std::function<void(host::TextSettings&)> change;
    PrimaryLanguage language;
    bool accepted;
  };
  const std::string callout = R"("label": {"offset": 6, "background": {"kind": "callout"}})";
  const std::string street = R"("label": {"street": true, "spread_words": 40})";
  const auto none = [](host::TextSettings&) {};
  using enum PrimaryLanguage;
  // The text size behaves unlike the margins and the leader threshold: 20000 points is finite and
  // yet refused. A NaN is also judged by its field, since it means no halo in one case and a
  // refused class as a character width.
  const Case cases[] = {
      {"leader threshold of 20000 pt", callout,
       [](host::TextSettings& text) { text.background->leaderThreshold = 20000; }, English, true},
      {"infinite leader threshold", callout,
       [](host::TextSettings& text) { text.background->leaderThreshold = c_infinite; }, English, true},
      {"margins of 20000 pt", callout,
       [](host::TextSettings& text) {
         text.background->margins = {20000, 20000, 20000, 20000};
       },
       English, true},
      {"infinite margin", callout, [](host::TextSettings& text) { text.background->margins.left = c_infinite; },
       English, false},
      {"halo that is not a number, so no halo", "", [](host::TextSettings& text) { text.halo = NAN; }, English, true},
      {"infinite halo", "", [](host::TextSettings& text) { text.halo = c_infinite; }, English, false},
      {"infinite character spacing, unread in Arabic", "",
       [](host::TextSettings& text) { text.characterSpacing = c_infinite; }, Arabic, true},
      {"infinite character spacing", "", [](host::TextSettings& text) { text.characterSpacing = c_infinite; }, English,
       false},
      {"infinite word spacing of a street that spreads its words", street,
       [](host::TextSettings& text) { text.wordSpacing = c_infinite; }, English, true},
      {"infinite word spacing", "", [](host::TextSettings& text) { text.wordSpacing = c_infinite; }, English, false},
      {"character width that is not a number", "", [](host::TextSettings& text) { text.characterWidth = NAN; }, English,
       false},
      {"text of 20000 pt", "", [](host::TextSettings& text) { text.size = 20000; }, English, false},
      {"plain text", "", none, English, true},
  };
  for (const auto& [name, layerKeys, change, language, accepted] : cases) {
    SCOPED_TRACE(name);
    // Spreading words belongs to streets, which are lines, so this case needs a line layer here
    // and a line geometry further down; the others use a point for both.
    const bool isStreet = layerKeys == street;
    host::Scene scene = SceneOf(isStreet ? "line" : "point", layerKeys.empty() ? R"("label": {})" : layerKeys);
    change(scene.layers[0].label->text);
    overposter->ClearLabelClasses();
    ASSERT_EQ(Init(scene), S_OK);
    // Set after Init and before AddLabelClass, so that the class is converted under the language
    // of this case. It decides whether the character spacing is read.
    state().language.language = language;

    int32_t index = -1;
    const HRESULT added = overposter->AddLabelClass(host::MakeLabelClass(scene.layers[0]).Get(), &index);
    EXPECT_EQ(added, accepted ? S_OK : E_FAIL);
    // A refused class has no label to place, so the rest applies to accepted ones.
    if (added != S_OK) continue;
    const auto geometry = isStreet ? host::MakeGeometry({Polyline, {{{200, 1000}, {1800, 1000}}}, {}})
                                   : host::MakeGeometry({Point, {{{1000, 1000}}}, {}});
    ASSERT_EQ(overposter->AddFeature(index, geometry.Get(), nullptr, 1, BString(u"Ashby").Get(), 0.0, 0), S_OK);
    ASSERT_EQ(overposter->PlaceLabelsCom(), S_OK);
    EXPECT_EQ(Ask(overposter, &IPondraOverposter::GetPlacedLabelCount), 1);
  }
}

}  // namespace
}  // namespace pondra

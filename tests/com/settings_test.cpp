/*
 * Checks that the settings of a label class, written as keys of a scene, arrive in the engine's
 * properties with the right units, limits and codes. Tables pair some keys with a condition on the
 * converted properties, and one loop runs them through InitWithClass. The other tests look at
 * placement codes, run options, font measures, the cache of font metrics and text backgrounds.
 * Lengths given in points double on the way, whereas percentages and lengths in map units stay as
 * they are.
 */
#include <cmath>
#include <numbers>

#include "com/com_fixture.h"
#include "com/input/font_metrics.h"
#include "com/input/text_background.h"
#include "engine/eng.h"
#include "engine/engine_options.h"
#include "engine/run/quality_settings.h"
#include "model/style/area_placement_properties.h"
#include "model/style/font.h"
#include "model/style/line_placement_properties.h"
#include "model/style/point_placement_properties.h"
#include "model/style/stacking_properties.h"
#include "objects/label_class.h"
#include "objects/text_symbol.h"

namespace pondra {
namespace {

using PondraEngine::SeparatorType;
using Settings = ComTest;

// Returns a bool, unlike EXPECT_NEAR, so that it can be used inside the conditions of the tables.
bool Near(double a, double b) { return std::abs(a - b) < 1e-9; }

/// Some keys of a label, and what must then hold of the engine's properties `p`. A point is 2 map units.
struct Row {
  const char* kind;
  const char* keys;
  // A plain function pointer is enough, because the lambdas made by HOLDS capture nothing. A
  // condition that needs a local variable would not fit here.
  bool (*holds)(const LabelPlacementProperties& p);
};
// Takes a variable number of arguments because the preprocessor splits at commas inside braces:
// LabelOffset{a, b} would count as two arguments. __VA_ARGS__ puts the commas back.
#define HOLDS(...) [](const LabelPlacementProperties& p) { return __VA_ARGS__; }

// An offset of 3 points becomes 6, and a maximum of 150 percent adds a range of 6 * 0.5 = 3; a
// maximum below 100 adds none. 25.4 mm and 1 inch are both 72 points, so 144. A second offset from
// 7 to 10 is stored as 7 and a width of 3, and the range of the first is then 0. Priorities stop
// at 1024 and label weights at 1000. The named "isCJK" has no effect, and the zone 99 is stored as
// 0. A separator of several characters counts by its first.
const Row c_commonRows[] = {
    {"point", "",
     HOLDS(p.buffer == 15 && p.priority == 1 && !p.isCJK && p.keepUpright && !p.stackingProperties &&
           p.compressionLimit == 100 && p.minReduction == 0 && p.abbreviation == AbbreviationMode::None)},
    {"point", R"("offset": 3, "max_offset": 150)",
     HOLDS(Near(p.offset.offset, 6) && Near(p.offset.offsetRange, 3) && p.offset.mode == OffsetMode::FromSymbolEdge)},
    {"point", R"("offset": [25.4, "mm"], "max_offset": 50)",
     HOLDS(Near(p.offset.offset, 144) && p.offset.offsetRange == 0)},
    {"area", R"("offset": [1, "in"], "offset_from_geometry": true)",
     HOLDS(Near(p.offset.offset, 144) && p.offset.mode == OffsetMode::FromGeometry)},
    {"line", R"("offset": [5, "map"], "max_offset": 300, "second_offset": [7, 10])",
     HOLDS(p.offset == LabelOffset{OffsetMode::FromSymbolEdge, 5, 0, true, 7, 3})},
    {"point", R"("priority": 5000, "buffer": 40, "strict_buffer": true)",
     HOLDS(p.priority == 1024 && p.buffer == 40 && p.bufferMode)},
    {"point", R"("never_remove": true, "duplicates": 50)",
     HOLDS(p.neverDelete && !p.background && Near(p.duplicateRange, 100))},
    {"area", R"("in_background": true, "min_feature_size": 4, "min_feature_size_is_area": true)",
     HOLDS(p.background&& Near(p.minFeatureLength, 8) && p.minFeatureLengthFlag == FeatureMeasure::Area)},
    {"point", R"("graticule": "straight")",
     HOLDS(p.graticuleAlignment == GraticuleAlignment::Straight && p.keepUpright)},
    {"area", R"("graticule": "curved-any-way-up")",
     HOLDS(p.graticuleAlignment == GraticuleAlignment::Curved && !p.keepUpright)},
    {"point", R"("min_size": 5, "size_step": 1, "min_width": 80, "width_step": 4)",
     HOLDS(Near(p.minReduction, 10) && Near(p.reductionStep, 2) && p.compressionLimit == 80 && p.compressionStep == 4)},
    {"point", R"("dictionary": "second")",
     HOLDS(p.dictionaryIndex == 1 && p.abbreviation == AbbreviationMode::Dictionary)},
    {"point", R"("drop_letters": true)",
     HOLDS(p.dictionaryIndex == c_noDictionary && p.abbreviation == AbbreviationMode::Truncation)},
    {"point", R"("vertical": true)", HOLDS(p.isCJK)},
    {"point", R"("named": {"labelWeight": "2000", "isCJK": "true", "prefZones": "3 99 7"})",
     HOLDS(p.labelWeight == 1000 && !p.isCJK && p.zonePreferences == ZonePreferences{3, 0, 7})},
    {"point", R"("stack": true)",
     HOLDS(p.GetSeparatorType(u' ') == SeparatorType::Dropped && p.GetSeparatorType(u'-') == SeparatorType::EndsLine)},
    {"point",
     R"("stack": {"separators": [{"text": " ", "visible": true, "forced": true}, {"text": "/x", "visible": true, "after": false}]})",
     HOLDS(p.GetSeparatorType(u' ') == SeparatorType::ForcedDropped &&
           p.GetSeparatorType(u'/') == SeparatorType::StartsLine && p.GetSeparatorType(u'x') == SeparatorType::None)},
};

// A zone gives two entries, the first zone 1 and 16, the second 3 and 2. Rank 1 goes before rank 2
// and rank 0 leaves the zone out, so the ranks 2, 1 give 3, 2, 1, 16. Two zones of equal rank give
// another list, which starts with 5 and reaches the sixteenth place. For a rotated label
// labelDistance holds the added angle in radians, negative when clockwise: 30 degrees become -pi /
// 6.
const Row c_pointRows[] = {
    {"point", R"("method": "se", "shift": true)", HOLDS(p.AsPoint()->shiftAllowed)},
    {"point", R"("ranks": [2, 1, 0, 0, 0, 0, 0, 0])", HOLDS(p.zonePreferences == ZonePreferences{3, 2, 1, 16})},
    {"point", R"("ranks": [1, 1, 0, 0, 0, 0, 0, 0])", HOLDS(p.zonePreferences[0] == 5 && p.zonePreferences[15] != 0)},
    {"point", R"("rotation": {"add": 30, "sense": "clockwise", "text": "across"})",
     HOLDS(p.placementCode == 13 && Near(p.AsPoint()->labelDistance, -std::numbers::pi / 6) &&
           p.orientationMode == OrientationMode::AcrossOwnAngle && p.keepUpright)},
    {"point", R"("method": "centred", "rotation": {"add": 30, "upside_down": true})",
     HOLDS(p.placementCode == 1 && Near(p.AsPoint()->labelDistance, std::numbers::pi / 6) && !p.keepUpright)},
};

// A distance of 10 points becomes 20 and a tolerance of 2 a range from -4 to 4, but a distance in
// percent stays 10. Keeping the direction gives up upright text, except on a street, which stays
// upright. Letters spread with the curved method and not with the default one, and a limit of 0 is
// kept as 0. Clearances are not converted. A ladder of contours takes 90 whatever contour_angle
// says; separate labels that read by the page take the 30 given.
const Row c_lineRows[] = {
    {"line", R"("side": "left", "repeat": 100, "overrun": 4)",
     HOLDS(p.AsLine()->lineCode == LabelSide::Left && Near(p.AsLine()->repeatInterval, 200) &&
           p.AsLine()->startOffset == 0 && Near(p.maxOverrun, 8))},
    {"line", R"("position": {"place": "before-end", "anchor": "farther-end", "distance": 10, "tolerance": 2})",
     HOLDS(p.AsLine()->positionMode == LinePositionMode::BeforeEnd &&
           p.AsLine()->offsetSide == LabelAnchorPart::FarEnd && Near(p.AsLine()->startOffset, 20) &&
           Near(p.AsLine()->rangeStart, -4) && Near(p.AsLine()->rangeEnd, 4) && !p.AsLine()->percentUnits &&
           p.AsLine()->repeatInterval == 0 && p.AsLine()->directionMode == LineDirectionMode::ByMap)},
    {"line", R"("directed": true, "position": {"place": "after-start", "distance": [10, "%"], "tolerance": 2})",
     HOLDS(p.AsLine()->percentUnits&& p.AsLine()->startOffset == 10 && p.AsLine()->rangeStart == 0 && !p.keepUpright &&
           p.AsLine()->directionMode == LineDirectionMode::AsDigitised)},
    {"line", R"("keep_direction": true, "spread_letters": 50, "spread_words": 60)",
     HOLDS(!p.keepUpright && !p.stretchCharSpacing && !p.stretchWordSpacing)},
    {"line", R"("method": "centred-curved", "spread_letters": 0)", HOLDS(p.stretchCharSpacing&& p.maxCharSpacing == 0)},
    {"line", R"("street": true, "keep_direction": true, "spread_words": 60, "clearance": 200, "min_clearance": 50)",
     HOLDS(p.placementType == PlacementType::Street && p.keepUpright && p.stretchWordSpacing &&
           p.maxWordSpacing == 60 && p.AsLine()->clearance == 200 && p.AsLine()->secondClearance == 50)},
    {"line", R"("street": true, "cross_street": true, "rearrange_lines": true)",
     HOLDS(p.AsLine()->lineFlags.horizontalFallback && !p.AsLine()->lineFlags.reduceLeadingCheck &&
           p.AsLine()->lineFlags.curvedTextModeCheck)},
    {"line", R"("contour": "ladder", "contour_angle": 30, "named": {"contourWgtLadderLengthScore": "2.5"})",
     HOLDS(p.AsLine()->lineLabelType == LineLabelType::Contour && p.AsLine()->contour->levelTestsSeparate == 1 &&
           p.AsLine()->contour->contourInterval == 90 && p.AsLine()->contour->ladderLengthScore == 2.5)},
    {"line", R"("contour": "each", "contour_reads": "page", "contour_angle": 30)",
     HOLDS(p.AsLine()->contour->levelCount == 1 && p.AsLine()->contour->contourInterval == 30 &&
           p.AsLine()->contour->levelTestsSeparate == 0)},
};

// Avoiding inner areas makes a special area, but not for a label placed outside. The fourth
// outside zone gives the entries 7 and 6, by the same scheme as for points. The fixed ranks name
// nine positions, the first the upper left and the ninth the centre; rank 1 comes first, so the
// centre leads. Unlike on a line, a letter spread of 0 stands for a large limit here, 10000.
const Row c_areaRows[] = {
    {"area", R"("method": "outside", "avoid_inner_areas": true)", HOLDS(p.placementType == PlacementType::Area)},
    {"area", R"("avoid_inner_areas": true, "horizontal_first": true)",
     HOLDS(p.placementType == PlacementType::SpecialArea && p.AsArea()->forceHorizontal)},
    {"area", R"("may_go_outside": true, "outside_ranks": [0, 0, 0, 1, 0, 0, 0, 0])",
     HOLDS(p.zonePreferences == ZonePreferences{7, 6})},
    {"area", R"("fixed_ranks": [2, 0, 0, 0, 0, 0, 0, 0, 1])",
     HOLDS(p.AsArea()->positionOrder == std::vector{AreaPosition::Centre, AreaPosition::UpperLeft})},
    {"area", R"("method": "boundary", "repeat": 30, "river": true, "anchor": "edge")",
     HOLDS(Near(p.AsArea()->areaDistance, 60) && p.AsArea()->areaMode == AreaMode::River &&
           p.AsArea()->clipMode == AreaAnchorMode::NearestOutlinePoint)},
    {"area", R"("overrun": 3, "free_overrun": true, "spread_letters": 0)",
     HOLDS(Near(p.maxOverrun, 6) && p.AsArea()->allowOverrun && p.stretchCharSpacing && p.maxCharSpacing == 10000)},
};

TEST_F(Settings, LandInTheirFields) {
  // Given to all rows, though one of them names a dictionary: "second" must be found at index 1,
  // which needs another one before it.
  const std::string dictionaries = R"("dictionaries": [{"name": "first", "entries": [{"word": "Road", "short": "Rd"}]},
                                                       {"name": "second", "entries": [{"word": "Lane", "short": "Ln"}]}])";
  // The tables differ in length and so in type; as spans they fit into one list.
  for (const std::span<const Row> rows :
       {std::span<const Row>(c_commonRows), {c_pointRows}, {c_lineRows}, {c_areaRows}}) {
    // Sets up a new class for the row, so no setting is carried over from the row before. The
    // failure message shows the keys, as the condition itself cannot be printed.
    for (const Row& row : rows)
      EXPECT_TRUE(row.holds(*InitWithClass(row.kind, row.keys, dictionaries).properties())) << row.keys;
  }
}

TEST_F(Settings, EachMethodHasItsPlacementCode) {
  struct Case {
    std::string kind;
    std::string keys;
    std::vector<std::pair<std::string, int>> codes;
  };
  // The code depends on more than the method. A horizontal label in an area has 1, or 4 if it may
  // go outside, 10 with fixed positions and 11 with both, while a curved one keeps 3 with fixed
  // positions. On a street two methods share the code 8. Keys that are not empty end in a comma,
  // because the method is appended to them.
  const Case cases[] = {
      {"point",
       "",
       {{"best", 2},
        {"centred", 1},
        {"n", 6},
        {"ne", 10},
        {"e", 5},
        {"se", 9},
        {"s", 4},
        {"sw", 8},
        {"w", 3},
        {"nw", 7}}},
      {"line",
       "",
       {{"centred-horizontal", 1},
        {"centred-straight", 2},
        {"centred-curved", 3},
        {"centred-perpendicular", 17},
        {"offset-horizontal", 7},
        {"offset-straight", 8},
        {"offset-curved", 9},
        {"offset-perpendicular", 16}}},
      {"line",
       R"("street": true, )",
       {{"centred-horizontal", 8},
        {"centred-straight", 2},
        {"centred-curved", 3},
        {"offset-curved", 9},
        {"offset-perpendicular", 8}}},
      {"area",
       "",
       {{"horizontal", 1}, {"straight", 2}, {"curved", 3}, {"outside", 9}, {"boundary", 8}, {"outside-curved", 14}}},
      {"area", R"("may_go_outside": true, )", {{"horizontal", 4}, {"straight", 5}, {"curved", 6}}},
      {"area",
       R"("fixed_ranks": [1, 0, 0, 0, 0, 0, 0, 0, 0], )",
       {{"horizontal", 10}, {"straight", 12}, {"curved", 3}}},
      {"area",
       R"("fixed_ranks": [1, 0, 0, 0, 0, 0, 0, 0, 0], "may_go_outside": true, )",
       {{"horizontal", 11}, {"straight", 13}}},
  };
  for (const auto& [kind, keys, codes] : cases) {
    for (const auto& [method, code] : codes) {
      EXPECT_EQ(InitWithClass(kind, keys + R"("method": ")" + method + '"').properties()->placementCode, code)
          << keys << method;
    }
  }
}

TEST_F(Settings, RunOptionsReachTheEngine) {
  // Starts the overposter anew with the given keys and returns a reference into its engine. The
  // next call runs Init again, so a result is best read at once, as below, and not kept.
  const auto options = [&](const std::string& keys) -> const EngineOptions& {
    EXPECT_EQ(Init(SceneOf("point", "", keys)), S_OK);
    return dynamic_cast<Eng&>(*state().m_engine).options();
  };
  EXPECT_EQ(options("").m_overlapBorder, 1002);
  EXPECT_EQ(options(R"("cross_border": true)").m_overlapBorder, 0);
  EXPECT_FALSE(options(R"("join_lines": false)").m_connection);
  EXPECT_EQ(options(R"("upright_tolerance": 12)").m_invLabTolerance, 12);
  // A point is 25.4 / 72 = 0.3528 mm and 2 map units, so a map unit is about 0.1764 mm.
  EXPECT_NEAR(options("").m_mapScale, 25.4 / 72 / c_point, 1e-12);  // Millimetres for a map unit.
}

// DejaVu Sans has 2048 units to the em: its cell is 2384 high, its capitals 1493, its blank 651 wide, and its
// characters 1038 on average.
TEST_F(Settings, TheFontHasItsTypefacesMeasures) {
  // Map units for one unit of the typeface: 10 points of 2 map units over 2048 give about 0.00977.
  constexpr double c_unit = 10 * c_point / 2048;
  const Font& font =
      *InitWithClass("point", R"("size": 10, "letter_spacing": 50, "word_spacing": 200, "leading": 3)").font();
  // The size is that of the cell and not of the em: 2384 units give about 23.28, where the em
  // would give 20. The leading of 3 points adds 6 to the line height, about 29.28. The blank keeps
  // its plain width of about 6.36, so the word spacing of 200 percent is not contained in it.
  EXPECT_NEAR(font.GetSize(), 2384 * c_unit, 0.01);
  EXPECT_NEAR(font.TextHeight(), 1493 * c_unit, 0.01);
  EXPECT_NEAR(font.GetSpaceWidth(), 651 * c_unit, 0.01);
  EXPECT_NEAR(font.GetLineHeight(), 2384 * c_unit + 3 * c_point, 0.01);
  // The character ÿ has the code 255, the last one of the range that is measured in advance.
  EXPECT_GT(font.MeasureCharacter(u'ÿ').width, 0);
  EXPECT_LT(font.MeasureCharacter(u'у').descent, 0);
  // Negative, because the pair is drawn closer together.
  EXPECT_LT(font.KerningPercent(u'A', u'V'), 0);
  EXPECT_EQ(InitWithClass("point", R"("kerning": false)").font()->KerningPercent(u'A', u'V'), 0);
}

TEST_F(Settings, ClassesOfOneFontShareItsMeasuresAndMayIgnoreTheReferenceScale) {
  host::Scene scene = SceneOf("point", R"("label": {"size": 10})");
  scene.view.scale *= 3;
  ASSERT_EQ(Init(scene), S_OK);
  // A reference into the scene, so that the changes below reach the class made by the next
  // addClass.
  host::LabelSettings& label = *scene.layers[0].label;
  const auto addClass = [&] {
    int32_t index = 0;
    overposter->AddLabelClass(host::MakeLabelClass(scene.layers[0]).Get(), &index);
    return state().m_engineLabelClasses.at(index)->GetFont()->GetSize();
  };

  const double size = addClass();
  label.followsReferenceScale = false;
  // The view has three times the reference scale, so a label that ignores the reference scale
  // covers three times as many map units.
  EXPECT_NEAR(addClass(), 3 * size, 1e-9);
  // The two classes differ in size and still share one entry, since the measures are kept as
  // fractions of the cell height. Bold is another face and adds a second entry further down.
  EXPECT_EQ(state().m_fontMetricsCache.size(), 1);
  label.followsReferenceScale = true;
  label.text.bold = true;
  EXPECT_NEAR(addClass(), size, 1e-9);
  EXPECT_EQ(state().m_fontMetricsCache.size(), 2);
}

TEST_F(Settings, BackgroundsBecomeBoxes) {
  using PondraEngine::BoxType;
  ASSERT_EQ(Init(), S_OK);
  // Converts the background without adding a class, so it needs no more than an initialised
  // display.
  const auto describe = [&](const std::string& keys) {
    const host::Scene scene = SceneOf("point", R"("label": {"background": {)" + keys + "}}");
    return GetTextSymbolBackground(state().m_displayTransformation.Get(), display.Get(),
                                   host::MakeTextSymbol(scene.layers[0].label->text).Get());
  };

  // The values differ from one another so that two swapped fields would be noticed; the margins
  // run left, right, top, bottom. In points they are 1 to 8, in map units 2 to 16. No kind is
  // given, and a callout with a line results.
  const auto callout = describe(
      R"("outline": 1, "margins": [2, 3, 4, 5], "leader_width": 6, "leader_threshold": 7, "side_gap": 8, "leader": "arm")");
  EXPECT_EQ(callout.type, BoxType::LineCallout);
  EXPECT_EQ(callout.leaderStyle, PondraEngine::LeaderStyle::ThreePoint);
  EXPECT_THAT((std::vector{callout.borderWidth, callout.leftMargin, callout.rightMargin, callout.topMargin,
                           callout.bottomMargin, callout.calloutSize, callout.leaderTolerance, callout.sideAllowance}),
              testing::Pointwise(testing::DoubleNear(1e-9), {2, 4, 6, 8, 10, 12, 14, 16}));
  EXPECT_NEAR(describe(R"("kind": "marker", "marker_size": 9)").minWidth, 18, 1e-9);
  EXPECT_TRUE(describe(R"("kind": "leader")").attachNearest);
  EXPECT_EQ(describe(R"("kind": "balloon")").type, BoxType::Balloon);
}

}  // namespace
}  // namespace pondra

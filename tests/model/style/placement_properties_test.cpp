/*
 * Pins down the rules of the point, line and area placement properties: how their codes are
 * classified, how values are held in range or read from text, and what scaling and mirroring
 * change. Each test starts from newly built defaults of the three kinds, changes them through
 * setters or fields and compares the outcome. Zone lists recur throughout: sixteen places in order
 * of preference, each holding a zone from 1 to 16, or 0 when unused. The last tests derive from a
 * line's settings whether its direction matters and how far apart repeated labels stand.
 */
#include "model/style/placement_properties.h"

#include <gmock/gmock.h>

#include <limits>
#include <vector>

#include "engine/eng.h"
#include "engine/engine_options.h"
#include "geometry/map_transform.h"
#include "model/features/line_feature.h"
#include "model/labels/raw_label.h"
#include "model/style/area_placement_properties.h"
#include "model/style/font.h"
#include "model/style/label_class.h"
#include "model/style/line_placement_properties.h"
#include "model/style/point_placement_properties.h"
#include "pondra/utf.h"

namespace pondra {
namespace {

using testing::ElementsAre;
using Codes = std::vector<int32_t>;

class PlacementProperties : public testing::Test {
 protected:
  Eng eng;
  PointLabelPlacementProperties point{eng};
  LineLabelPlacementProperties line{eng};
  AreaLabelPlacementProperties area{eng};
};

/// The placement codes for which a predicate holds.
Codes CodesWhere(LabelPlacementProperties& properties, bool (LabelPlacementProperties::*predicate)() const) {
  Codes codes;
  // Writes the field directly instead of calling a setter and leaves it at 18, so a caller has to
  // read the original code beforehand.
  for (properties.placementCode = 1; properties.placementCode <= 17; ++properties.placementCode) {
    if ((properties.*predicate)()) codes.push_back(properties.placementCode);
  }
  return codes;
}

TEST_F(PlacementProperties, ClassifyTheirPlacementCodes) {
  using Base = LabelPlacementProperties;
  // The default codes are compared first, because CodesWhere overwrites them.
  EXPECT_EQ((Codes{point.placementCode, line.placementCode, area.placementCode}), (Codes{2, 3, 1}));
  EXPECT_EQ(CodesWhere(point, &Base::IsOffsetPlacement),
            (Codes{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
  EXPECT_EQ(CodesWhere(line, &Base::IsOffsetPlacement), (Codes{1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
  EXPECT_EQ(CodesWhere(area, &Base::IsOffsetPlacement), (Codes{4, 5, 6, 9, 11, 13}));
  EXPECT_EQ(CodesWhere(point, &Base::AllowsOverlapDeletion), Codes{});
  EXPECT_EQ(CodesWhere(line, &Base::AllowsOverlapDeletion), (Codes{3, 6, 9}));
  EXPECT_EQ(CodesWhere(area, &Base::AllowsOverlapDeletion), (Codes{3, 6, 7}));
  EXPECT_EQ(CodesWhere(line, &Base::IsHorizontalPlacement), (Codes{1, 4, 7}));
  EXPECT_EQ(CodesWhere(area, &Base::IsHorizontalPlacement), (Codes{1, 4, 9, 10, 11}));
}

TEST_F(PlacementProperties, ChangeTheirTypeButNotTheirKind) {
  line.SetLineLabelType(LineLabelType::Street);
  EXPECT_TRUE(line.IsStreet());
  EXPECT_EQ(line.AsLine(), &line);
  line.SetLineLabelType(LineLabelType::Contour);
  EXPECT_EQ(line.GetPlacementType(), PlacementType::Line);

  area.SetPlacementCode(AreaPlacementCode::Outside);
  area.SetPlacementCode(AreaPlacementCode::Straight);
  // Straight does not take back the point-like type; SetType6(false) does. AsArea and AsPoint go
  // by the kind of object, so AsPoint is null even while the type is AreaAsPoint.
  EXPECT_EQ(area.GetPlacementType(), PlacementType::AreaAsPoint);
  EXPECT_EQ(area.AsArea(), &area);
  EXPECT_EQ(area.AsPoint(), nullptr);
  area.SetType6(false);
  EXPECT_EQ(area.GetPlacementType(), PlacementType::Area);
}

TEST_F(PlacementProperties, KeepPriorityWeightAndZonesWithinTheStagesTables) {
  // The setter returns what it stored: -5 is raised to 1, and 1025 is lowered to 1024.
  for (const auto& [wanted, stored] : {std::pair{-5, 1}, {0, 1}, {1024, 1024}, {1025, 1024}}) {
    EXPECT_EQ(point.SetPriority(wanted), stored);
  }
  for (const auto& [wanted, stored] : {std::pair{-1, 0}, {1000, 1000}, {1001, 1000}}) {
    EXPECT_EQ(point.SetLabelWeight(wanted), stored);
  }
  // An index outside 0 to 15 changes nothing, while a zone outside 1 to 16 is stored as 0.
  // Duplicates are kept: 16 ends up at index 9 and at index 15.
  for (const auto& [index, zone] : {std::pair{-1, 3}, {0, 17}, {1, -1}, {15, 16}, {16, 3}}) {
    point.SetZonePreference(index, zone);
  }
  EXPECT_EQ(point.zonePreferences, (ZonePreferences{0, 0, 6, 3, 7, 2, 8, 1, 9, 16, 10, 15, 11, 14, 12, 16}));
}

TEST_F(PlacementProperties, ReadNamedValuesFromText) {
  // Read as a text stream reads the text in ASCII: other characters are no white space and no digits, and a number
  // too large for an integer is the largest integer. The weight itself is held within 0 to 1000.
  for (const auto& [text, weight] : {std::pair{u" 512kg", 512},
                                     {u"\t\n\v\f\r+7", 7},
                                     {u"x1", 0},
                                     {u"5000", 1000},
                                     {u"-3", 0},
                                     {u"\u00A0512", 0},
                                     {u"\u2003512", 0},
                                     {u"\uFF15", 0},
                                     {u"12\u00B3", 12},
                                     {u"3000000000", 1000},
                                     {u"99999999999999999999999", 1000},
                                     {u"0x20", 0},
                                     {u"+-5", 0},
                                     {u"- 5", 0}}) {
    // Set back to 256 each time, so that an expected 0 proves the text was read as 0 and not
    // passed over.
    point.SetLabelWeight(256);
    point.SetNamedPlacementProperty(u"labelWeight", text);
    EXPECT_EQ(point.labelWeight, weight) << ToUtf8(text);
  }
  for (const auto& [text, on] : {std::pair{u"t", true}, {u"yes", false}, {u"True", true}, {u"", false}, {u"1", true}}) {
    point.SetNamedPlacementProperty(u"neverDelete", text);
    area.SetNamedPlacementProperty(u"isCJK", text);
    EXPECT_EQ(point.neverDelete, on);
    EXPECT_EQ(area.isCJK, on);
  }
  // 99 is a number but no zone, so it fills its place with 0. The x ends the reading, so 7 is not
  // reached.
  point.SetNamedPlacementProperty(u"prefZones", u"3 99\t4 x 7");
  EXPECT_EQ(point.zonePreferences, (ZonePreferences{3, 0, 4}));
  // The no-break space ends the list after 2. The 4 from the previous list is gone, because places
  // without a number become 0.
  point.SetNamedPlacementProperty(u"prefZones", u"1 2\u00A03 4");
  EXPECT_EQ(point.zonePreferences, (ZonePreferences{1, 2}));
  // A number too large for an integer ends the list, whereas a weight would take the largest
  // integer.
  point.SetNamedPlacementProperty(u"prefZones", u"1 3000000000 5");
  EXPECT_EQ(point.zonePreferences, (ZonePreferences{1}));

  // Names are matched by case, and a null name or value is ignored, so the weight keeps its
  // default of 256.
  line.SetNamedPlacementProperty(u"LabelWeight", u"1");
  line.SetNamedPlacementProperty(u"labelWeight", nullptr);
  line.SetNamedPlacementProperty(nullptr, u"1");
  EXPECT_EQ(line.labelWeight, 256);
}

TEST_F(PlacementProperties, TakeContourWeightsOnlyWithContourSettings) {
  point.SetNamedPlacementProperty(u"contourWgtLadderLengthScore", u"9");
  // The line has no contour settings yet, so this 9 is dropped and the ladder length score starts
  // at 0 below.
  line.SetNamedPlacementProperty(u"contourWgtLadderLengthScore", u"9");
  const ContourLabelSettings& contour = *line.CreateContourSettings(1, 90.0, 1);
  const auto weights = [&contour] {
    return std::vector{contour.featureRasterScore, contour.labelRasterScore,      contour.labelsDeletedScore,
                       contour.ladderLengthScore,  contour.totalLadderAngleScore, contour.maxLadderAngleScore};
  };
  EXPECT_THAT(weights(), ElementsAre(0, 0, 0, 0, 1, 0));

  line.SetNamedPlacementProperty(u"contourWgtFeatureRasterScore", u"0.5");
  line.SetNamedPlacementProperty(u"contourWgtLabelRasterScore", u"2");
  // A comma is no decimal point, so reading stops at 3. Further down, "none" replaces the default
  // 1 with 0, and the negative weight is kept as it is.
  line.SetNamedPlacementProperty(u"contourWgtLabelsDeletedScore", u"3,5");
  line.SetNamedPlacementProperty(u"contourWgtLadderLengthScore", u"4e1");
  line.SetNamedPlacementProperty(u"contourWgtTotalLadderAngleScore", u"none");
  line.SetNamedPlacementProperty(u"contourWgtMaxLadderAngleScore", u"-6");
  EXPECT_THAT(weights(), ElementsAre(0.5, 2, 3, 40, 0, -6));

  // As a text stream reads a real: a field that only begins like a number, such as "1e", is none, and a number too
  // large for a double is the largest double.
  constexpr double c_largest = std::numeric_limits<double>::max();
  // The first text skips the space, takes the sign and reads .25 times 10, stopping at the x. A
  // number too small for a double, such as "1e-999", becomes 0, unlike one too large.
  for (const auto& [text, weight] : {std::pair{u" +.25e+1x", 2.5},
                                     {u"5.", 5.0},
                                     {u"2.5.1", 2.5},
                                     {u"007", 7.0},
                                     {u"1e", 0.0},
                                     {u"7e+", 0.0},
                                     {u".", 0.0},
                                     {u"-", 0.0},
                                     {u".e5", 0.0},
                                     {u"inf", 0.0},
                                     {u"nan", 0.0},
                                     {u"0x1p3", 0.0},
                                     {u"\u00A00.5", 0.0},
                                     {u"1e999", c_largest},
                                     {u"-1e999", -c_largest},
                                     {u"1e99999999999999999999", c_largest},
                                     {u"1e-999", 0.0},
                                     {u"1e-99999999999999999999", 0.0}}) {
    line.SetNamedPlacementProperty(u"contourWgtLabelRasterScore", text);
    EXPECT_EQ(contour.labelRasterScore, weight) << ToUtf8(text);
  }
}

TEST_F(PlacementProperties, ScaleDistancesButNotPercentagesOrAngles) {
  // The factor is the size of sx, here 2. Its sign and the 7 of sy leave no trace in the results
  // below.
  const MapTransform doubling{.sx = -2.0, .sy = 7.0};
  point.offset = {OffsetMode::FromGeometry, 1, 2, true, 3, 4};
  point.duplicateRange = point.minReduction = point.reductionStep = point.maxOverrun = point.minFeatureLength = 5.0;
  point.buffer = point.compressionStep = point.maxCharSpacing = point.labelDistance = 5.0;
  point.Transform(doubling);
  EXPECT_EQ(point.offset, (LabelOffset{OffsetMode::FromGeometry, 2, 4, true, 6, 8}));
  EXPECT_THAT((std::array{point.duplicateRange, point.minReduction, point.reductionStep, point.maxOverrun,
                          point.minFeatureLength}),
              testing::Each(10.0));
  EXPECT_THAT((std::array{point.buffer, point.compressionStep, point.maxCharSpacing, point.labelDistance}),
              testing::Each(5.0));

  // The line starts out in percent units, where the start offset and the range from -100 to 100
  // are shares and stay as they are. The interval and the overrun are distances and double.
  line.startOffset = line.repeatInterval = line.maxOverrun = 5.0;
  const auto alongLine = [this] {
    return std::array{line.startOffset, line.rangeStart, line.rangeEnd, line.repeatInterval, line.maxOverrun};
  };
  line.Transform(doubling);
  EXPECT_THAT(alongLine(), ElementsAre(5, -100, 100, 10, 10));
  // Without percent units the same fields hold distances, so now all five double. The interval
  // goes from 10 to 20 because this is its second transform.
  line.SetPercentUnits(false);
  line.Transform(doubling);
  EXPECT_THAT(alongLine(), ElementsAre(10, -200, 200, 20, 20));

  area.areaDistance = area.maxOverrun = 5.0;
  area.Transform(doubling);
  EXPECT_THAT((std::array{area.areaDistance, area.maxOverrun}), testing::Each(10.0));
}

TEST_F(PlacementProperties, StartFromTheOtherEndOfTheZonesOnAMirroredMap) {
  // The constructors read this option, so the zones are checked on new objects; those of the
  // fixture were built before it was set.
  eng.options().m_mirrored = true;
  EXPECT_EQ(AreaLabelPlacementProperties(eng).zonePreferences,
            (ZonePreferences{12, 13, 11, 14, 10, 15, 9, 16, 8, 1, 7, 2, 6, 3, 5, 4}));
  EXPECT_EQ(LineLabelPlacementProperties(eng).zonePreferences,
            (ZonePreferences{8, 9, 7, 10, 6, 11, 5, 12, 4, 13, 3, 14, 2, 15, 1, 16}));
}

TEST_F(PlacementProperties, MirrorThePlacesAroundAPoint) {
  // A zone and its mirror image add up to 5 or 21: the 6 in the default list becomes 15, and the 3
  // becomes 2.
  point.MirrorPlacement();
  EXPECT_EQ(point.zonePreferences, (ZonePreferences{16, 1, 15, 2, 14, 3, 13, 4, 12, 5, 11, 6, 10, 7, 9, 8}));

  Codes mirrored;
  // Each code is set afresh, so it is mirrored just once. Codes 3 and 5, 7 and 10, and 8 and 9
  // change places; the others stay.
  for (int32_t code = 1; code <= 13; ++code) {
    point.SetPlacementCode(PointPlacementCode{code});
    point.MirrorPlacement();
    mirrored.push_back(point.placementCode);
  }
  EXPECT_EQ(mirrored, (Codes{1, 2, 5, 4, 3, 6, 10, 9, 8, 7, 11, 12, 13}));
}

TEST_F(PlacementProperties, MirrorOnlyTheDirectedSidesOfALine) {
  const ZonePreferences zones = line.zonePreferences;
  using enum LabelSide;
  // Only the side changes here. The zone list stays as it was, unlike that of a point or an area.
  for (const auto& [side, mirrored] : {std::pair{Left, Right}, {Right, Left}, {Above, Above}}) {
    line.SetLineCode(side);
    line.MirrorPlacement();
    EXPECT_EQ(line.lineCode, mirrored);
    EXPECT_EQ(line.zonePreferences, zones);
  }
}

TEST_F(PlacementProperties, MirrorAnAreaWithoutMovingItsCentreOrAddingZones) {
  area.SetPositionRanks(Codes{1, 2, 3, 4, 5, 6, 7, 8, 9});
  area.SetDirectionRanks(Codes{1});
  area.MirrorPlacement();

  using enum AreaPosition;
  EXPECT_THAT(area.positionOrder,
              ElementsAre(UpperRight, Top, UpperLeft, Left, LowerLeft, Bottom, LowerRight, Right, Centre));
  // Direction 1 gives zones 1 and 16, which become 4 and 5. The unused places have to stay 0, or
  // mirroring would add zones nobody asked for.
  EXPECT_EQ(area.zonePreferences, (ZonePreferences{4, 5}));
}

TEST_F(PlacementProperties, OrderThePositionsAndDirectionsOfAnAreaByRank) {
  area.SetPositionRanks(Codes{0, 0, 0, 0, 1});
  // Replaces the first list outright, and a rank that is 0 or not given leaves its position out.
  // Rank 1 puts UpperRight first; the two positions of rank 2 keep their natural order.
  area.SetPositionRanks(Codes{2, 2, 1, 0});
  EXPECT_THAT(area.positionOrder, ElementsAre(AreaPosition::UpperRight, AreaPosition::UpperLeft, AreaPosition::Top));

  // Direction d stands for zones 2d-1 and 2d-2, and direction 1 for 1 and 16. In the first case
  // direction 3 has rank 1 and gives 5 and 4, then direction 8 gives 15 and 14, and direction 2
  // gives 3 and 2. In the last case equal ranks keep the order of the directions, and the ninth
  // rank is ignored.
  const std::pair<Codes, ZonePreferences> cases[] = {
      {{0, 3, 1, 0, 0, 0, 0, 2}, {5, 4, 15, 14, 3, 2}},
      {{2, 1}, {3, 2, 1, 16}},
      {{}, {}},
      {{5, 5, 5, 5, 5, 5, 5, 5, 1}, {1, 16, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14}},
  };
  for (const auto& [ranks, zones] : cases) {
    area.SetDirectionRanks(ranks);
    EXPECT_EQ(area.zonePreferences, zones);
  }
}

TEST_F(PlacementProperties, TellWhenTheDirectionOfALineMatters) {
  // Each step keeps what the earlier ones set. Measuring from the start makes the digitised
  // direction matter, ByMap ends that, and text that need not be upright brings it back.
  line.SetLineCode(LabelSide::Below);
  line.SetDirectionMode(LineDirectionMode::AsDigitised);
  EXPECT_FALSE(TestLineLabelPlacementFlags(line));
  line.SetPositionMode(LinePositionMode::AfterStart);
  EXPECT_TRUE(TestLineLabelPlacementFlags(line));
  line.SetDirectionMode(LineDirectionMode::ByMap);
  EXPECT_FALSE(TestLineLabelPlacementFlags(line));
  line.SetKeepUpright(false);
  EXPECT_TRUE(TestLineLabelPlacementFlags(line));
  // Put back so that the Right side alone accounts for the last answer.
  line.SetKeepUpright(true);
  line.SetLineCode(LabelSide::Right);
  EXPECT_TRUE(TestLineLabelPlacementFlags(line));
}

TEST_F(PlacementProperties, SpaceRepeatedLabelsFromTheirAnchor) {
  Font font({.size = 10.0});
  LabelClass labelClass;
  labelClass.SetFont(&font);
  labelClass.SetProperties(&line);
  LineFeature road(eng, std::vector<Point2D>{{0, 0}, {200, 0}});
  // The vector has its full size before any address is taken, so the pointers given to the road
  // stay valid.
  std::vector<RawLabel> labels(4, RawLabel(eng, u"A1"));
  for (RawLabel& label : labels) {
    label.SetLabelClass(&labelClass);
    road.AddLabel(&label);
  }

  using enum LinePositionMode;
  // The spacing is the length reached from the anchor divided by 3.5 for four labels, or by 4 when
  // they may go anywhere. On this road of 200, 10 percent is 20, so AfterStart leaves 180 and
  // BeforeStart reaches 220, while a plain distance of 10 before the end leaves 190. Both 75
  // percent after the end and -75 percent after the start give (200 + 150) / 3.5 = 100, but only
  // the negative offset has surplus labels.
  const struct {
    LinePositionMode mode;
    bool percentUnits;
    double startOffset;
    double spacing;
    int32_t surplus;
  } cases[] = {
      {Anywhere, true, 10, 50.0, 0},         {AfterStart, true, 10, 180 / 3.5, 0}, {BeforeEnd, false, 10, 190 / 3.5, 0},
      {BeforeStart, true, 10, 220 / 3.5, 0}, {AfterEnd, true, 75, 100.0, 0},       {AfterStart, true, -75, 100.0, 2},
      {AfterStart, true, 100, 0.0, 0},
  };
  for (const auto& test : cases) {
    line.SetPositionMode(test.mode);
    line.SetPercentUnits(test.percentUnits);
    line.SetStartOffset(test.startOffset);
    EXPECT_DOUBLE_EQ(LineLabelRepeatSpacing(road, line), test.spacing);
    EXPECT_EQ(CountSurplusRepeatedLabels(road, line), test.surplus) << test.spacing;
  }
}

}  // namespace
}  // namespace pondra

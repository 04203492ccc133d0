#include "engine/labels/label_pairs.h"
#include "engine/run/run_state.h"
#include "features/connection/junction_members.h"
#include "features/connection/junction_sides.h"
#include "features/connection/line_end_measures.h"
#include "features/connection/street_links.h"
#include "street_map.h"

namespace pondra {
namespace {

TEST(JunctionSides, TellWhereASideStreetLeaves) {
  const std::pair<Point2D, JunctionSide> sideStreets[] = {{{50, 90}, JunctionSide::Left},
                                                          {{40, 10}, JunctionSide::Right},
                                                          {{70, 50}, JunctionSide::Left},
                                                          {{30, 50}, JunctionSide::Right}};
  for (const auto& [start, expected] : sideStreets) {
    StreetMap map;
    map.Street({{10, 50}, {50, 50}, {90, 50}});
    map.Street({start, {50, 50}});
    const Eng& eng = map.Junctions(ConnectionMode::AllVertices);
    for (const JunctionSide side : {JunctionSide::Left, JunctionSide::Right}) {
      EXPECT_EQ(CompareJunctionAngles(eng, 1, 1, 2, side, SegmentDirection::Forward), side == expected);
      EXPECT_EQ(CompareJunctionAngles(eng, 1, 1, 2, side, SegmentDirection::Backward), side != expected);
      EXPECT_FALSE(CompareJunctionAngles(eng, 1, 2, 2, side, SegmentDirection::Forward));
    }
  }
}

TEST(StreetLinks, NameTheEndAtWhichPiecesMeet) {
  struct Case {
    uint8_t generations[2];
    std::u16string_view secondName;
    bool linked;
  };
  for (const Case& test : {Case{{0, 0}, u"Elm", true}, Case{{1, 2}, u"Elm", true}, Case{{1, 1}, u"Elm", false},
                           Case{{0, 0}, u"Oak", false}}) {
    StreetMap map;
    map.Street({{10, 50}, {50, 50}});
    map.Street({{50, 50}, {90, 50}}, test.secondName);
    Eng& eng = map.Junctions(ConnectionMode::AllVertices);
    for (const int iftr : {1, 2}) eng.featureStore().m_ftrFlags[iftr].pieceGeneration = test.generations[iftr - 1];
    PairStreetFeaturesAtJunctions(eng);
    EXPECT_EQ(eng.connectionState().linkCounter, test.linked ? 1 : 0);
    EXPECT_EQ(GetLabelLinkNumber(eng, 1), test.linked ? -(1 + 2 * 2) : 0);
    EXPECT_EQ(GetLabelLinkNumber(eng, 2), test.linked ? -(1 + 2) : 0);
  }
}

TEST(JunctionMembers, TheMainStreetIsTheWidestOrElseTheLongestOfAll) {
  struct Case {
    double otherWidth;
    TestMap::Points third;
    bool main;
  };
  for (const Case& test : {Case{3.0, {{100, 100}, {100, 200}}, true}, Case{5.0, {{100, 100}, {100, 120}}, false},
                           Case{4.0, {{100, 100}, {100, 120}}, true}, Case{4.0, {{100, 100}, {100, 160}}, false},
                           Case{3.0, {{100, 90}, {100, 100}, {100, 110}}, false}}) {
    StreetMap map;
    map.Street({{40, 100}, {100, 100}}, u"Elm", 4.0);
    map.Street({{100, 100}, {150, 100}}, u"Oak", test.otherWidth);
    map.Street(test.third, u"Ash", 1.0);
    const Eng& eng = map.Junctions(ConnectionMode::AllVertices);
    EXPECT_EQ(CompareJunctionMembers(eng, 1, 1), test.main);
    EXPECT_EQ(IsWidestAtJunction(eng, 1, 1, WidthTest::Apply).otherLabel, test.otherWidth > 4.0 ? 2 : 3);
    EXPECT_TRUE(IsWidestAtJunction(eng, 1, 1, WidthTest::Skip).widest);
  }
}

/// A plain street that meets, at (100, 100), a cased street 12 wide that bends at (150, 100) and runs up to
/// (150, 150); their junctions made.
const Eng& JoinCasedStreetWithBend(StreetMap& map) {
  map.Street({{40, 100}, {100, 100}});
  map.AddStreet({{100, 100}, {150, 100}, {150, 150}}, u"Oak")
      .SetSymbol(map.eng().CreateLineSymbol(12.0, PondraEngine::LineSymbolCode::Cased, 1.0, 0));
  return map.Junctions(ConnectionMode::AllVertices);
}

TEST(JunctionMembers, ABandLiesWithinTheCasingAndIsRoundAtBends) {
  StreetMap map;
  const Eng& eng = JoinCasedStreetWithBend(map);
  const std::pair<Point2D, bool> points[] = {{{120, 105}, true}, {{120, 105.5}, false}, {{153, 97}, true},
                                             {{154, 96}, false}, {{150, 151}, false},   {{99, 100}, false}};
  for (const auto& [point, onBand] : points) {
    EXPECT_EQ(IsPointOnJunctionMemberBand(eng, 1, 1, point), onBand) << point.x << ' ' << point.y;
  }
}

TEST(JunctionMembers, TheBandsReadOnceAnswerAsEachPointAlone) {
  StreetMap map;
  const Eng& eng = JoinCasedStreetWithBend(map);
  JunctionBands bands(eng, 1, 1);
  // In turn, so that a point off the bands follows one on them, and a bend follows a box.
  const Point2D points[] = {{120, 105}, {120, 105.5}, {153, 97}, {154, 96}, {145, 120}, {150, 151}, {99, 100}};
  for (const Point2D point : points) {
    const JunctionBands::Hit hit = bands.Find(point);
    EXPECT_EQ(hit.onBand, IsPointOnJunctionMemberBand(eng, 1, 1, point)) << point.x << ' ' << point.y;
    EXPECT_EQ(hit.box != nullptr, hit.onBand && !(point == Point2D{153, 97})) << point.x << ' ' << point.y;
  }
}

std::pair<double, double> MeasuresOf(const Eng& eng, int ilab) {
  return {GetLineEndMeasure(eng, ilab, FeatureEnd::First), GetLineEndMeasure(eng, ilab, FeatureEnd::Last)};
}

TEST(LineEndMeasures, ClearTheCrossingStreetsInTheOrderOfReading) {
  for (const bool digitisedLeftwards : {false, true}) {
    StreetMap map;
    map.Street(digitisedLeftwards ? TestMap::Points{{200, 100}, {100, 100}} : TestMap::Points{{100, 100}, {200, 100}});
    map.Street({{100, 50}, {100, 100}, {100, 150}}, u"Oak", 10.0);
    map.Street({{200, 100}, {200, 50}}, u"Ash", 20.0);
    Eng& eng = map.Junctions(ConnectionMode::AllVertices);
    MeasureAllLineEndJunctions(eng);
    // The first steps of 6 / 16 beyond half the widths; the second street lies under one side of the text only.
    EXPECT_EQ(MeasuresOf(eng, 1), std::pair(5.25, 10.125));
    EXPECT_EQ(MeasuresOf(eng, 3), std::pair(0.0, 0.0));
  }
}

TEST(LineEndMeasures, WalkThroughTheBandOfAWiderStreetThatRunsAlongTheEnd) {
  struct Case {
    TestMap::Points wider;
    std::pair<double, double> measures;
  };
  // The text's sides leave the band at the first step of 6 / 16 beyond its square end at x = 150; a band along the
  // whole street leaves no step free. A plain run tests every step against the band as it lies, and finds the same.
  for (const bool plain : {false, true}) {
    for (const Case& test :
         {Case{{{100, 100}, {150, 100}}, {50.25, 0.0}}, Case{{{100, 100}, {200, 100}}, {0.0, 0.0}}}) {
      StreetMap map;
      map.Street({{100, 100}, {200, 100}});
      map.Street(test.wider, u"Oak", 30.0);
      Eng& eng = map.Junctions(ConnectionMode::AllVertices);
      eng.runState().m_plain = plain;
      MeasureLineEndJunctions(eng, 1);
      EXPECT_EQ(MeasuresOf(eng, 1), test.measures) << plain;
    }
  }
}

TEST(LineEndMeasures, ATextNarrowerThanACellIsWalkedInSixteenthsOfACell) {
  struct Case {
    double scale;
    double measure;
  };
  // The band of the wider street ends at x = 150.03. A width unit of 6 steps by 0.375; one of 6e-9, like one of a
  // cell, by 0.0625, in place of the 50.0305 that the bound of steps would give on this line of 100.
  for (const Case& test : {Case{1.0, 50.25}, Case{1e-9, 50.0625}}) {
    StreetMap map;
    map.streetClass().font().Scale(test.scale);
    map.Street({{100, 100}, {200, 100}});
    map.Street({{100, 100}, {150.03, 100}}, u"Oak", 30.0);
    Eng& eng = map.Junctions(ConnectionMode::AllVertices);
    MeasureLineEndJunctions(eng, 1);
    EXPECT_EQ(GetLineEndMeasure(eng, 1, FeatureEnd::First), test.measure) << test.scale;
  }
}

TEST(LineEndMeasures, AStreetFarLongerThanItsTextIsWalkedInTheTextsStepsNearItsEnd) {
  // The band of the wider street ends at x = 150.03, so the text's sides are free from the first step of 6 / 16 past
  // it, at 50.25, however long the street runs on. On a street of 30 000, steps of a 65 536th of its length would
  // give 50.354 instead.
  for (const double length : {100.0, 30000.0}) {
    StreetMap map({0.0, 0.0, 200.0 + length, 500.0});
    map.Street({{100, 100}, {100 + length, 100}});
    map.Street({{100, 100}, {150.03, 100}}, u"Oak", 30.0);
    Eng& eng = map.Junctions(ConnectionMode::AllVertices);
    MeasureLineEndJunctions(eng, 1);
    EXPECT_EQ(GetLineEndMeasure(eng, 1, FeatureEnd::First), 50.25) << length;
  }
}

TEST(LineEndMeasures, AddTheClearanceOrGiveUpTheLabel) {
  struct Case {
    TestMap::Points street;
    bool neverDelete;
    double measure;
    EDelLabReason code;
  };
  const Case cases[] = {
      {{{10, 50}, {35, 50}}, false, 12.0, EDelLabReason::Active},
      {{{10, 50}, {34, 50}}, false, 0.0, EDelLabReason::StreetTooSmall},
      {{{10, 50}, {34, 50}}, true, 12.0, EDelLabReason::Active},
      {{{10, 50}, {20, 50}}, true, 0.0, EDelLabReason::Active},
      {{{10, 50}, {15, 50}, {15, 55}, {10, 50}}, false, 0.0, EDelLabReason::Active},
  };
  for (const Case& test : cases) {
    StreetMap map;
    // Only a straight label can be protected.
    map.streetClass()->SetPlacementCode(LinePlacementCode::Straight);
    map.streetClass()->secondClearance = 200.0;
    map.streetClass()->neverDelete = test.neverDelete;
    map.Street(test.street);
    map.Street({{100, 100}, {105, 100}}, u"Oak");
    Eng& eng = map.Junctions(ConnectionMode::AllVertices);
    // The path of this short street must not count for the next.
    MeasureLineEndJunctions(eng, 2);
    MeasureLineEndJunctions(eng, 1);
    EXPECT_EQ(MeasuresOf(eng, 1), std::pair(test.measure, test.measure));
    EXPECT_EQ(Lab_DelCode(eng, 1), test.code);
  }
}

}  // namespace
}  // namespace pondra

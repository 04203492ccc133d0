/*
 * Checks questions asked about a junction once it is made: on which side a street leaves, which
 * pieces are linked, which member is the main street, and whether a point lies on the band of
 * another member. Each test draws two or three streets that meet, builds the junctions for all
 * vertices, and asks about record 1. Features and labels are numbered in the order in which they
 * are drawn.
 */
#include "engine/labels/label_pairs.h"
#include "engine/run/run_state.h"
#include "features/connection/junction_members.h"
#include "features/connection/junction_sides.h"
#include "features/connection/street_links.h"
#include "street_map.h"

namespace pondra {
namespace {

TEST(JunctionSides, TellWhereASideStreetLeaves) {
  // Street 1 runs from left to right with y upwards, so (50, 90) is on its left. Starts that lie
  // on its own line are decided as well: (70, 50), ahead, counts as left and (30, 50), behind, as
  // right.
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
      // Seen against the direction of the street, the sides swap, including those of the two
      // starts on its line.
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
  // Generation 0 on both pieces allows a link, while an equal generation above 0 prevents it.
  // Different generations allow it, and a different name does not.
  for (const Case& test : {Case{{0, 0}, u"Elm", true}, Case{{1, 2}, u"Elm", true}, Case{{1, 1}, u"Elm", false},
                           Case{{0, 0}, u"Oak", false}}) {
    StreetMap map;
    map.Street({{10, 50}, {50, 50}});
    map.Street({{50, 50}, {90, 50}}, test.secondName);
    Eng& eng = map.Junctions(ConnectionMode::AllVertices);
    // Has to be set before the pairing, which reads it.
    for (const int iftr : {1, 2}) eng.featureStore().m_ftrFlags[iftr].pieceGeneration = test.generations[iftr - 1];
    PairStreetFeaturesAtJunctions(eng);
    EXPECT_EQ(eng.connectionState().linkCounter, test.linked ? 1 : 0);
    // Street 1 meets the other at its second end and street 2 at its first, which gives -(1 + 2 *
    // 2) = -5 and -(1 + 2 * 1) = -3. Without a link the number stays 0.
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
  // Elm is 4 wide and 60 long, Oak 50 long. Elm wins over a narrower Oak whatever the length of
  // Ash, and loses to a wider one. At equal width length decides, with Ash included: 20 leaves Elm
  // the longest, but 60 is a tie and Elm is not main. In the last case Ash runs through the
  // junction, and Elm is not main although it is the widest.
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
    // Without the width test the answer is yes even where Oak is 5 wide.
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
  // The band reaches 12 / 2 - 1 = 5 to each side, so 105 is on it and 105.5 is not. At the bend
  // (153, 97) is 4.2 away and (154, 96) 5.7, outside the circle though within a square corner. The
  // band has no round cap at its ends, so (150, 151) is off. (99, 100) lies on street 1, whose own
  // line does not count.
  const std::pair<Point2D, bool> points[] = {{{120, 105}, true}, {{120, 105.5}, false}, {{153, 97}, true},
                                             {{154, 96}, false}, {{150, 151}, false},   {{99, 100}, false}};
  for (const auto& [point, onBand] : points) {
    EXPECT_EQ(IsPointOnJunctionMemberBand(eng, 1, 1, point), onBand) << point.x << ' ' << point.y;
  }
}

TEST(JunctionMembers, TheBandsReadOnceAnswerAsEachPointAlone) {
  StreetMap map;
  const Eng& eng = JoinCasedStreetWithBend(map);
  // Reads the bands once and is then asked about every point, so no answer may depend on the one
  // before.
  JunctionBands bands(eng, 1, 1);
  // In turn, so that a point off the bands follows one on them, and a bend follows a box.
  const Point2D points[] = {{120, 105}, {120, 105.5}, {153, 97}, {154, 96}, {145, 120}, {150, 151}, {99, 100}};
  for (const Point2D point : points) {
    const JunctionBands::Hit hit = bands.Find(point);
    EXPECT_EQ(hit.onBand, IsPointOnJunctionMemberBand(eng, 1, 1, point)) << point.x << ' ' << point.y;
    // A hit on a straight stretch names its box. (153, 97) is hit only by the round of the bend,
    // which has none, so a null box alone does not mean a miss.
    EXPECT_EQ(hit.box != nullptr, hit.onBand && !(point == Point2D{153, 97})) << point.x << ' ' << point.y;
  }
}

}  // namespace
}  // namespace pondra

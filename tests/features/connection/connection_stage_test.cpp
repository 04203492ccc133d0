/*
 * Checks the stage that joins pieces of a street into one line, and the choice of which two pieces
 * to join at a fork. Most tests draw pieces, run the engine up to and including this stage, and
 * compare the lines still active with those expected. The tests of straightest pairs stop after
 * the junctions are made and call the selection directly, then read which members the record has
 * kept.
 */
#include "features/connection/connection_stage.h"

#include "engine/labels/label_status.h"
#include "features/connection/straightest_pairs.h"
#include "street_map.h"

namespace pondra {
namespace {

using Points = TestMap::Points;
using testing::ElementsAre;
using testing::SizeIs;

// Returns only what is active after the run, so pieces that went into a longer street are absent
// and unjoined ones remain.
std::vector<Points> Connect(StreetMap& map) { return ActiveLines(map.RunThrough(ProcessNumber::ConnectFeatures)); }

/// Matches a list of lines that holds this one, in either direction.
auto HasLine(const Points& line) { return testing::Contains(testing::AnyOf(line, Points(line.rbegin(), line.rend()))); }

TEST(ConnectionStage, GrowsAStreetAtBothEndsAndPurgesItsPieces) {
  StreetMap map;
  map.Street({{50, 50}, {90, 50}});
  // The name differs from that of the other pieces only in case and still counts as the same.
  map.Street({{10, 50}, {50, 50}}, u"ELM");
  map.Street({{130, 60}, {90, 50}});
  EXPECT_THAT(Connect(map), ElementsAre(Points{{130, 60}, {90, 50}, {50, 50}, {10, 50}}));
  // The joined street is a new feature with its own label. Its three pieces are purged and their
  // labels taken out of processing, which leaves one active label.
  for (const int piece : {1, 2, 3}) {
    EXPECT_TRUE(IsFeaturePurged(map.eng(), piece));
    EXPECT_TRUE(IsLabelNotProcessed(map.eng(), piece));
  }
  EXPECT_EQ(ActiveLabelCount(map.eng()), 1);
}

TEST(ConnectionStage, LeavesStreetsAloneThatMeetNowhere) {
  StreetMap map;
  map.Street({{10, 50}, {50, 50}});
  map.Street({{60, 50}, {90, 50}});
  EXPECT_EQ(FeatureCount(map.RunThrough(ProcessNumber::ConnectFeatures)), 2);
}

TEST(ConnectionStage, JoinsOnlyPiecesThatLookAlike) {
  struct Case {
    std::u16string_view name;
    double width;
    double charSpacing;
    size_t numStreets;
  };
  // A width of 2.005 still passes as equal and 2.02 does not. The second piece has a class of its
  // own in each case, so a different class alone does not prevent a join; another name or
  // character spacing does.
  for (const Case& second : {Case{u"Elm", 2.005, 0.0, 1}, Case{u"Oak", 2.0, 0.0, 2}, Case{u"Elm", 2.02, 0.0, 2},
                             Case{u"Elm", 2.0, 1.0, 2}}) {
    StreetMap map;
    LineClass& other = map.NewStreetClass();
    other.font().SetCharacterSpacing(second.charSpacing);
    map.Street({{10, 50}, {50, 50}});
    map.AddLine({{50, 50}, {90, 50}}, second.name, other)
        .SetSymbol(map.eng().CreateLineSymbol(second.width, PondraEngine::LineSymbolCode::Plain, 0.0, 0));
    EXPECT_THAT(Connect(map), SizeIs(second.numStreets)) << second.width << ' ' << second.charSpacing;
  }
}

// A fourth text would need 4 * 18 + 3 * 100 = 372, more than the joined length of 300.
TEST(ConnectionStage, RepeatsTheLabelAlongTheWholeStreet) {
  StreetMap map;
  map.streetClass()->repeatInterval = 100.0;
  map.Street({{10, 50}, {110, 50}});
  map.Street({{110, 50}, {210, 50}});
  map.Street({{210, 50}, {310, 50}});
  // Three texts of 18 with two gaps of 100 fit into 300.
  EXPECT_EQ(ActiveLabelCount(map.RunThrough(ProcessNumber::ConnectFeatures)), 3);
}

TEST(ConnectionStage, TakesTheStraightestWayThroughEachFork) {
  StreetMap map;
  map.Street({{100, 100}, {100, 20}});
  map.Street({{100, 100}, {20, 60}});
  map.Street({{100, 100}, {300, 200}});
  map.Street({{300, 200}, {300, 400}});
  map.Street({{400, 260}, {300, 200}});
  map.Street({{100, 100}, {100, 180}}, u"Lane", 1.0);
  const std::vector<Points> streets = Connect(map);
  // Streets 2 and 3 both rise by 0.5 and so run straight on. At (300, 200) street 5 goes on with a
  // rise of 0.6, while street 4 turns off steeply.
  EXPECT_THAT(streets, HasLine({{20, 60}, {100, 100}, {300, 200}, {400, 260}}));
  // The joined street, the two side streets 1 and 4, and the lane. The lane is narrower and does
  // not hinder the join at its fork.
  EXPECT_THAT(streets, SizeIs(4));
}

TEST(ConnectionStage, JoinsNothingAtAForkWithAnEquallyWideStranger) {
  StreetMap map;
  for (const Point2D end : {Point2D{20, 100}, {180, 100}, {100, 20}}) map.Street({{100, 100}, end});
  // As wide as the others but with another name. This is enough to keep even the two arms that lie
  // in one line apart, so all four pieces remain.
  map.Street({{100, 100}, {100, 180}}, u"Oak");
  EXPECT_THAT(Connect(map), SizeIs(4));
}

TEST(ConnectionStage, OnlyTheBetterStreetRunsThroughACrossing) {
  for (const bool narrowHasPriority : {false, true}) {
    StreetMap map;
    map.streetClass()->priority = 2;
    LineClass& narrow = map.NewStreetClass();
    // A lower number is the better priority: with 1 against 2 the narrow street wins over the
    // wider one. At equal priority the width decides.
    narrow->priority = narrowHasPriority ? 1 : 2;
    map.Street({{20, 100}, {100, 100}}, u"Elm", 6.0);
    map.Street({{100, 100}, {180, 100}}, u"Elm", 6.0);
    map.AddLine({{100, 20}, {100, 100}}, u"Oak", narrow);
    map.AddLine({{100, 100}, {100, 180}}, u"Oak", narrow);
    const std::vector<Points> streets = Connect(map);
    // One street is joined and the other stays in two pieces.
    EXPECT_THAT(streets, SizeIs(3));
    EXPECT_THAT(streets, HasLine(narrowHasPriority ? Points{{100, 20}, {100, 100}, {100, 180}}
                                                   : Points{{20, 100}, {100, 100}, {180, 100}}));
  }
}

TEST(ConnectionStage, IgnoresALineOfOneVertex) {
  StreetMap map;
  map.Street({{0, 100}, {80, 60}});
  map.Street({{0, 100}, {80, 140}});
  // Touches x = 0 only with its end. If it took part, it would be the straighter partner, at about
  // 153 degrees to either of the others, which are only 53 degrees apart.
  map.Street({{-50, 100}, {0, 100}});
  EXPECT_THAT(Connect(map), HasLine({{80, 60}, {0, 100}, {80, 140}}));
}

/// The members left at the first of several forks of one street, whose shortest piece is on its straightest way.
std::vector<int> ResolveForks(int numForks) {
  StreetMap map;
  for (int fork = 0; fork < numForks; ++fork) {
    const Point2D centre{100, 20.0 + 20 * fork};
    // In the first fork, (-5, -1) and (50, 10) lie exactly in line, so pieces 1 and 2 are the
    // straightest pair, but piece 1 is only about 5 long. Pieces 2 and 3 are off by some 16
    // degrees.
    for (const Point2D arm : {Point2D{-5.0 - fork, -1}, {50, 10}, {-40, 3}}) map.Street({centre, centre + arm});
  }
  Eng& eng = map.Junctions(ConnectionMode::EndsOnly);
  std::vector<ConnectionRecord*> group;
  // Pointers to the stored records, so that the selection changes the records that are read back
  // below.
  for (ConnectionRecord& record : eng.connectionState().records) group.push_back(&record);
  KeepStraightestPairs(eng, group);
  return ReferencesOf(eng, FindConnectionRecordAtVertex(eng, 1, 1));
}

TEST(StraightestPairs, GiveUpShortPiecesAndThenAllWhenThereAreTooManyWays) {
  // Each fork has three ways: 3^8 is below 10000 and 3^9 above it, and 3^20 is more than 32 bits count.
  EXPECT_THAT(ResolveForks(8), ElementsAre(1, 2));
  // 3^8 = 6561 combinations are tried in full, but 3^9 = 19683 are too many. Without the short
  // piece 1, pieces 2 and 3 are left. With 20 forks nothing is decided and all members stay.
  EXPECT_THAT(ResolveForks(9), ElementsAre(2, 3));
  EXPECT_THAT(ResolveForks(20), ElementsAre(1, 2, 3));
}

TEST(StraightestPairs, AWayIntoALoopCostsNothing) {
  StreetMap map;
  map.Street({{100, 100}, {110, 150}, {90, 150}, {100, 100}});
  map.Street({{100, 100}, {20, 90}});
  map.Street({{100, 100}, {180, 112}});
  Eng& eng = map.Junctions(ConnectionMode::EndsOnly);
  KeepStraightestPairs(eng, std::array{&eng.connectionState().records.at(0)});
  // Streets 2 and 3 are within 2 degrees of a straight line, yet the two ends of the loop are
  // paired, however sharply they turn.
  EXPECT_THAT(ReferencesOf(eng, 1), ElementsAre(1, 1));
}

}  // namespace
}  // namespace pondra

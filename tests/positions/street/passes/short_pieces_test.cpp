#include "positions/street/passes/short_pieces.h"

#include "engine/store/chosen_position.h"
#include "engine/store/feature_queries.h"
#include "engine/store/feature_store.h"
#include "features/connection/connection_state.h"
#include "features/connection/street_map.h"

namespace pondra {
namespace {

TEST(ShortPieces, CountTheCopiesThatFitWithTheirIntervals) {
  struct Case {
    double length;
    double interval;  ///< 0 for a label that is not repeated.
    int32_t copies;
  };
  // The word is 30 long; each copy takes that again, or its interval when that is longer.
  const Case cases[] = {
      {125.0, 10.0, 2}, {119.0, 10.0, 1}, {125.0, 40.0, 1}, {50.0, 10.0, 0}, {50.0, 0.0, 1},
  };
  for (const Case& test : cases) {
    StreetMap map;
    map.streetClass()->SetRepeat(test.interval > 0.0);
    map.streetClass()->SetRepeatInterval(test.interval);
    map.Street({{100, 100}, {100 + test.length, 100}}, u"Elmst");
    Eng& eng = map.Junctions(ConnectionMode::EndsOnly);
    FeatureLength(eng, 1);
    EXPECT_EQ(CountLabelRepetitions(eng, 1), test.copies) << test.length << " " << test.interval;
  }
}

/// Two pieces of one street, the first ending where the second starts, whose labels are linked and placed.
class PiecePair {
 public:
  /// The label "Elmst" is 30 long, so a piece of up to 105 is short. With an interval of 50 a piece of 100 carries one
  /// label, and the street joined of two carries two.
  PiecePair(double firstLength, double secondLength) {
    map.streetClass()->SetRepeat(true);
    map.streetClass()->SetRepeatInterval(50.0);
    map.Street({{100, 100}, {100 + firstLength, 100}}, u"Elmst");
    map.Street({{100 + firstLength, 100}, {100 + firstLength + secondLength, 100}}, u"Elmst");
  }

  Eng& Prepare() {
    Eng& eng = map.Junctions(ConnectionMode::EndsOnly);
    constexpr int c_numLinks = 10;
    eng.connectionState().linkCounter = c_numLinks;
    // Linked at the first label's end and at the second label's start.
    LabelDim(eng, 1, DimX::ChainLink) = -(2 * c_numLinks + 2) - 1;
    LabelDim(eng, 2, DimX::ChainLink) = -(1 * c_numLinks + 1) - 1;
    for (const int ilab : {1, 2}) {
      LabelObject(eng, ilab).AddTrialPosition();
      SetChosenPosition(eng, ilab, 1);
    }
    return eng;
  }

  StreetMap map;
};

TEST(ShortPieces, AreNotJoinedWhereTheJoinedStreetWouldCarryTheLabelTwice) {
  PiecePair pieces(100.0, 100.0);
  Eng& eng = pieces.Prepare();
  JoinShortStreetPieces(eng);
  ASSERT_EQ(FeatureCount(eng), 3);
  EXPECT_EQ(FeatureDelCode(eng, 3), EDelLabReason::Temporary);
  EXPECT_EQ(Lab_DelCode(eng, NthLabelOfFeature(eng, 3, 1)), EDelLabReason::StreetConnection);
  for (const int piece : {1, 2}) {
    EXPECT_TRUE(IsFeatureActive(eng, piece));
    EXPECT_TRUE(IsLabelActive(eng, piece));
  }
}

TEST(ShortPieces, ALongPieceIsNotJoined) {
  // The first piece is just too long for 3.5 times the width of its words.
  PiecePair pieces(105.5, 100.0);
  Eng& eng = pieces.Prepare();
  JoinShortStreetPieces(eng);
  EXPECT_EQ(FeatureCount(eng), 2);
}

}  // namespace
}  // namespace pondra

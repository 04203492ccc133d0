#include "positions/street/passes/short_pieces.h"

#include "engine/records/connection_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/position_accessors.h"
#include "features/connection/street_map.h"
#include "raster/cost/score_state.h"
#include "raster/features/cached_scores.h"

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

/// Two pieces of one street that the connection leaves apart, since their labels are spaced differently, and a street
/// of another name that is numbered after them. The run stops after the trial positions have been filtered.
class LinkedPieces {
 public:
  /// `covered`: a weighted line runs under the whole street.
  explicit LinkedPieces(bool covered = false) {
    map.SetQuality(3);
    map.Street({{100, 100}, {200, 100}}, u"Elmst");
    LineClass& spaced = map.NewStreetClass();
    spaced.font().SetCharacterSpacing(1.0);
    map.AddLine({{200, 100}, {300, 100}}, u"Elmst", spaced)
        .SetSymbol(map.eng().CreateLineSymbol(TestMap::c_lineWidth, PondraEngine::LineSymbolCode::Plain, 0.0, 0));
    // The label of the last street cannot be reached by a link.
    map.Street({{100, 300}, {300, 300}}, u"Oak");
    map.AddLine({{90, 100}, {310, 100}}).SetWeight(covered ? 100 : 0);
    Eng& eng = map.RunThrough(ProcessNumber::FilterTrialPositions);
    for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
      if (!IsFeatureActive(eng, iftr) || FeatureKind(eng, iftr) != PlacementKind::Street) continue;
      if (FeatureFirstPoint(eng, iftr) == Point2D{100, 100}) head = iftr;
      if (FeatureFirstPoint(eng, iftr) == Point2D{200, 100}) tail = iftr;
    }
    joined = FeatureCount(eng) + 1;
  }

  Eng& eng() { return map.eng(); }

  /// The pieces as the connection has copied them, and the street that joins them.
  int head = 0;
  int tail = 0;
  int joined = 0;

  StreetMap map;
};

TEST(ShortPieces, AreJoinedWhenTheJoinedLabelFitsAsWellAsTheirs) {
  LinkedPieces pieces;
  Eng& eng = pieces.eng();
  ASSERT_NE(pieces.head, 0);
  ASSERT_NE(pieces.tail, 0);
  JoinShortStreetPieces(eng);

  ASSERT_EQ(FeatureCount(eng), pieces.joined);
  EXPECT_TRUE(IsFeatureActive(eng, pieces.joined));
  EXPECT_EQ(FeaturePointCount(eng, pieces.joined), 3);
  EXPECT_EQ(FeatureFirstPoint(eng, pieces.joined), (Point2D{100, 100}));
  EXPECT_EQ(FeatureLastPoint(eng, pieces.joined), (Point2D{300, 100}));
  const int joinedLabel = NthLabelOfFeature(eng, pieces.joined, 1);
  EXPECT_TRUE(IsLabelActive(eng, joinedLabel));
  EXPECT_GE(ChosenPosition(eng, joinedLabel), 1);
  for (const int piece : {pieces.head, pieces.tail}) {
    EXPECT_EQ(FeatureDelCode(eng, piece), EDelLabReason::Temporary);
    EXPECT_EQ(Lab_DelCode(eng, NthLabelOfFeature(eng, piece, 1)), EDelLabReason::StreetConnection);
  }
}

TEST(ShortPieces, ComeBackWhenTheJoinedLabelCannotBePlacedClear) {
  LinkedPieces pieces(true);
  Eng& eng = pieces.eng();
  ASSERT_NE(pieces.head, 0);
  ASSERT_TRUE(IsLabelActive(eng, NthLabelOfFeature(eng, pieces.head, 1)));
  JoinShortStreetPieces(eng);

  ASSERT_EQ(FeatureCount(eng), pieces.joined);
  EXPECT_EQ(FeatureDelCode(eng, pieces.joined), EDelLabReason::Temporary);
  EXPECT_EQ(Lab_DelCode(eng, NthLabelOfFeature(eng, pieces.joined, 1)), EDelLabReason::StreetConnection);
  for (const int piece : {pieces.head, pieces.tail}) {
    EXPECT_TRUE(IsFeatureActive(eng, piece));
    EXPECT_TRUE(IsLabelActive(eng, NthLabelOfFeature(eng, piece, 1)));
  }
}

/// The labels whose first position forgets its score when each street in turn is deleted, every score having been
/// cached before.
std::vector<std::vector<int>> ForgottenNearEachStreet(Eng& eng) {
  std::vector<std::vector<int>> forgotten;
  const int32_t numFeatures = FeatureCount(eng);
  for (int iftr = 1; iftr <= numFeatures; ++iftr) {
    if (!IsFeatureActive(eng, iftr) || FeatureKind(eng, iftr) != PlacementKind::Street) continue;
    for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
      for (int ipos = 1; ipos <= LabelPositionCount(eng, ilab); ++ipos)
        StorePartModeScore(eng, ilab, ipos, 0, 1, false);
    }
    SetFeatureDelCode(eng, iftr, EDelLabReason::EditedManually);
    std::vector<int>& labels = forgotten.emplace_back();
    for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
      const bool cached = LabelPositionCount(eng, ilab) >= 1 && ArePositionScoresCached(eng, ilab, 1);
      if (cached && LookupPartModeScore(eng, ilab, 1, 0).knowledge == ScoreKnowledge::None) labels.push_back(ilab);
    }
    SetFeatureDelCode(eng, iftr, EDelLabReason::Active);
  }
  return forgotten;
}

TEST(ShortPieces, KeepTheExtentsOfStreetLabelsWhileJoiningAndForgetTheSameScores) {
  StreetMap map;
  map.SetQuality(3);
  const std::u16string_view names[] = {u"Elm", u"Oak", u"Ash", u"Fir"};
  for (int row = 0; row < 4; ++row) {
    const double y = 100.0 + 60.0 * row;
    map.Street({{100, y}, {250, y + 10.0 * row}}, names[row]);
    map.Street({{300 + 40.0 * row, 80}, {320 + 40.0 * row, 320}}, names[3 - row]);
  }
  Eng& eng = map.RunThrough(ProcessNumber::FilterTrialPositions);
  eng.scoreState().g_partModeScoreCaching = true;

  const std::vector<std::vector<int>> plain = ForgottenNearEachStreet(eng);
  ASSERT_FALSE(plain.empty());
  EXPECT_TRUE(std::ranges::any_of(plain, [&](const std::vector<int>& labels) {
    return !labels.empty() && labels.size() < static_cast<size_t>(LabelCount(eng));
  }));
  const StreetExtentsRemembered kept(eng);
  EXPECT_EQ(ForgottenNearEachStreet(eng), plain);  // as the extents are worked out
  EXPECT_EQ(ForgottenNearEachStreet(eng), plain);  // and from memory
}

}  // namespace
}  // namespace pondra

/*
 * Cuts streets into pieces before their labels are placed: at equal lengths for a repeated label,
 * at the vertex where a street touches itself, and at the corners of a narrow U. The pieces and
 * their labels are numbered after the present ones, and the street they came from is put out of
 * use together with its label. Each street is drawn straight and measured, and only then given the
 * shape under test.
 */
#include "positions/street/prepare/street_preparation.h"

#include "engine/labels/label_pairs.h"
#include "engine/labels/label_status.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_store.h"
#include "support/layout_fixture.h"
#include "support/stored_text.h"

namespace pondra {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;

// Running lengths at the vertices, starting from 0: n segments give n + 1 entries, so the vertex
// count passed with them is one more than the number of lengths.
PerItemVector<double> Along(const std::vector<double>& lengths) {
  PerItemVector<double> along;
  double total = 0.0;
  along.Append(total);
  for (const double length : lengths) along.Append(total += length);
  return along;
}

// A cut is a vertex number plus the share of the segment that follows it: 1.2002 lies 200.2 along
// a first segment of 1000, a fifth of the whole 1001.
TEST(RepetitionCuts, FallAtEqualLengthsWithOneCutToAVertex) {
  constexpr double c_near = 1e-9;
  // Three copies on a street of thirty segments of 10: cuts a third and two thirds along it.
  EXPECT_THAT(RepetitionCutPositions(Along(std::vector<double>(30, 10.0)), 31, 3),
              ElementsAre(DoubleNear(11.0, c_near), DoubleNear(21.0, c_near)));
  // One segment is cut once, however often the label fits.
  EXPECT_THAT(RepetitionCutPositions(Along({300}), 2, 3), ElementsAre(DoubleNear(1.0 + 1.0 / 3.0, c_near)));
  // A length passed in the long segment is cut at the start of the short one, never before the piece's start.
  EXPECT_THAT(RepetitionCutPositions(Along({1000, 1}), 3, 5), ElementsAre(DoubleNear(1.2002, c_near), 2.0));
  // Vertices 2 and 3 both lie at 100, half of the 200, and the cut falls on the later one.
  EXPECT_THAT(RepetitionCutPositions(Along({100, 0, 100}), 4, 2), ElementsAre(3.0));
  EXPECT_THAT(RepetitionCutPositions(Along({300}), 2, 1), IsEmpty());
  // A street without length has no equal parts, so even three copies give no cut.
  EXPECT_THAT(RepetitionCutPositions(Along({0, 0}), 3, 3), IsEmpty());
}

class StreetPreparation : public LayoutFixture {};

TEST_F(StreetPreparation, ASelfTouchingStreetLosesItsShortLoopToAnUnlabelledPiece) {
  map.AddStreet({{10, 10}, {400, 10}}, u"Elm");
  map.AddLine({{10, 50}, {15, 50}, {15, 55}, {10, 50}, {10, 200}}, u"Brook");  // Not a street.
  Measure();
  // The loop is about 17.07 long and the tail gets the remaining 82.93, so the street measures 100
  // in all.
  const double loop = 10.0 + std::hypot(5.0, 5.0);
  const int elm = map.LabelNumber(u"Elm");
  LabelObject(eng, elm).GetFeature()->SetGeometry(PathThrough({{0, 0}, {5, 0}, {5, 5}, {0, 0}, {0, -(100 - loop)}}));
  const int street = LabelFeatureIndex(eng, elm);
  const int features = FeatureCount(eng);
  const int labels = LabelCount(eng);

  SplitSelfTouchingStreets(eng);
  ASSERT_EQ(FeatureCount(eng), features + 2);
  const int loopPiece = features + 1;
  const int tailPiece = features + 2;
  EXPECT_EQ(FeaturePointCount(eng, loopPiece), 4);
  EXPECT_EQ(FeatureLabelCount(eng, loopPiece), 0);
  EXPECT_EQ(FeatureLabelCount(eng, tailPiece), 1);
  EXPECT_EQ(FeatureVertex(eng, tailPiece, 2), (Point2D{0, -(100 - loop)}));
  EXPECT_EQ(LabelCount(eng), labels + 1);
  for (const int piece : {loopPiece, tailPiece}) {
    // Both pieces lead back to the street they were cut from.
    EXPECT_EQ(GetFeaturePackedValue(eng, piece), street);
    EXPECT_EQ(eng.featureStore().m_ftrFlags[piece].pieceGeneration, 1);
  }
  EXPECT_EQ(FeatureDelCode(eng, street), EDelLabReason::NotProcessed);
  EXPECT_EQ(Lab_DelCode(eng, elm), EDelLabReason::FeatureDeleted);
  EXPECT_TRUE(IsLabelActive(eng, map.LabelNumber(u"Brook")));
}

TEST_F(StreetPreparation, ANarrowUShowsOneWordOnEachLegAndNothingOnItsBase) {
  map.AddStreet({{10, 10}, {400, 10}}, u"Elm Way");
  map.AddStreet({{10, 50}, {400, 50}}, u"Oak Row");
  Measure();
  const int elm = map.LabelNumber(u"Elm Way");
  const int street = LabelFeatureIndex(eng, elm);
  // The base of 40 is short against the legs of 100, and the name has two words, one for each leg.
  LabelObject(eng, elm).GetFeature()->SetGeometry(PathThrough({{0, 0}, {0, 100}, {40, 100}, {40, 0}}));
  const int features = FeatureCount(eng);
  const int labels = LabelCount(eng);

  PrepareLineNetwork(eng);
  ASSERT_EQ(FeatureCount(eng), features + 3);
  ASSERT_EQ(LabelCount(eng), labels + 3);
  EXPECT_EQ(FeatureDelCode(eng, street), EDelLabReason::NotProcessed);
  EXPECT_EQ(Lab_DelCode(eng, elm), EDelLabReason::FeatureDeleted);
  EXPECT_TRUE(IsLabelActive(eng, map.LabelNumber(u"Oak Row")));  // A straight street is left alone.

  const int leftLeg = labels + 1;
  const int base = labels + 2;
  const int rightLeg = labels + 3;
  EXPECT_EQ(StoredText(eng, leftLeg), "Elm");
  EXPECT_EQ(StoredText(eng, rightLeg), "Way");
  EXPECT_TRUE(IsLabelActive(eng, leftLeg));
  EXPECT_EQ(Lab_DelCode(eng, base), EDelLabReason::NotProcessed);
  // The legs hold the same number because they are linked as one pair and neither has a second
  // link added to it.
  EXPECT_NE(GetLabelLinkNumber(eng, leftLeg), 0);
  EXPECT_EQ(GetLabelLinkNumber(eng, leftLeg), GetLabelLinkNumber(eng, rightLeg));
  EXPECT_EQ(FeatureVertex(eng, features + 2, 1), (Point2D{0, 100}));
  EXPECT_EQ(FeatureVertex(eng, features + 2, 2), (Point2D{40, 100}));
}

}  // namespace
}  // namespace pondra

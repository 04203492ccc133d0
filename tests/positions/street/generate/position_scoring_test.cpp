/*
 * Pins the numbers by which the trial positions of a street label are compared. Each criterion is
 * called on positions whose fields the test writes by hand, and the straight case shows how a
 * criterion becomes a score: its share of the divisor, scaled to 65535. The criteria also read
 * state outside the position, such as the quality switches, the street class, the current label's
 * block and the label's other positions. A test therefore sets that state first and changes it
 * between calls to show its effect.
 */
#include "positions/street/generate/position_scoring.h"

#include <limits>

#include "engine/records/street_pass_state.h"
#include "engine/run/quality_settings.h"
#include "support/layout_fixture.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

using enum PondraEngine::DictionaryRecordType;

// Each divisor is a multiple of the largest weight in its row: 10 * 86 = 860, 22 * 2880 = 63360
// and 10 * 1 = 10. The factors 10 and 22 are also the highest values expected of the criteria in
// the tests below.
TEST(PositionScoringTable, WeighsEachLevelAboveTheWholeOfTheLevelsBelow) {
  const PositionScoringTable& table = StreetPositionScoring();
  struct Case {
    ScoringWeights which;
    std::array<int32_t, c_numScoringCriteria> weights;
    int32_t divisor;
  };
  for (const Case& vector : {Case{ScoringWeights::Curved, {86, 1, 1, 2, 1, 0}, 860},
                             Case{ScoringWeights::StretchedSpacing, {80, 40, 1, 80, 2880, 6}, 63360},
                             Case{ScoringWeights::Straight, {1, 0, 0, 0, 0, 0}, 10}}) {
    EXPECT_EQ(table[vector.which].weights, vector.weights) << static_cast<int>(vector.which);
    EXPECT_EQ(table[vector.which].divisor, vector.divisor) << static_cast<int>(vector.which);
  }
}

// An eighth of a right angle is 11.25 degrees. A bound belongs to the lower value: 11.25 still
// counts 0 and 22.5 still counts 1, while 11.3 and 22.6 count one more. A right angle and a full
// reversal both count 10.
TEST(PositionScoringTable, CountsBendsBeyondAnEighthOfARightAngle) {
  struct Case {
    double bend;
    int32_t value;
  };
  for (const Case& test : {Case{0.0, 0}, Case{11.25, 0}, Case{11.3, 1}, Case{22.5, 1}, Case{22.6, 2},
                           Case{22.5 + 8.40625, 3}, Case{89.0, 9}, Case{90.0, 10}, Case{180.0, 10}}) {
    EXPECT_EQ(BendCriterionOf(test.bend), test.value) << test.bend;
  }
}

/// A street label along its street, whose positions the test fills in.
class StreetScore : public LayoutFixture {
 protected:
  void MeasureStreet(std::u16string_view text = u"Main Street") {
    map.AddStreet({{5, 100}, {495, 100}}, text);
    Measure();
    // The spacing test overwrites the widest spacing in currentLabel().block, so this label has to
    // be the current one by then.
    SelectCurrentLabel(eng, c_label);
  }

  int AddStreetPosition() {
    const int ipos = AddPosition();
    Position(ipos).layout.Edit();
    return ipos;
  }
  TrialPositionTextLayout& Layout(int ipos) { return Position(ipos).layout.Edit(); }
};

TEST_F(StreetScore, AStraightPositionCountsOnlyItsReduction) {
  // Straight text is built as that of any line.
  map.AddLine({{5, 100}, {495, 100}}, u"Main Street");
  Measure();
  struct Case {
    float width, height;
    int32_t criterion, score;
  };
  // With the straight weights the score is criterion / 10 * 65535, so 6 gives 39321 and 2 gives
  // 13107. Width and height count together: 90 by 90 and 100 by 81 both keep 81 percent of the
  // area, and both count 2.
  for (const Case& test : {Case{100, 100, 0, 0}, Case{50, 50, 6, 39321}, Case{90, 90, 2, 13107},
                           Case{100, 81, 2, 13107}, Case{5, 5, 10, 65535}}) {
    const int ipos = AddStreetPosition();
    Position(ipos).crvId = 0;
    Position(ipos).rdcFactor = {test.width, test.height};
    EXPECT_EQ(ScoreReductionCriterion(eng, c_label, ipos), test.criterion) << test.width << " " << test.height;
    EXPECT_EQ(ScoreTrialPosition(eng, c_label, ipos, GeomScoreUpdate::Store), test.score);
    EXPECT_EQ(Position(ipos).geomScore, test.score);
  }

  const int kept = AddStreetPosition();
  Position(kept).crvId = 0;
  Position(kept).rdcFactor = {50, 50};
  Position(kept).geomScore = 7;
  // Keep returns the same score that Store would write, but leaves the stored 7 alone.
  EXPECT_EQ(ScoreTrialPosition(eng, c_label, kept, GeomScoreUpdate::Keep), 39321);
  EXPECT_EQ(Position(kept).geomScore, 7);
}

TEST_F(StreetScore, AbbreviationCountsAgainstTheDictionaryForms) {
  map.streetClass()->SetAbbreviation(AbbreviationMode::Dictionary);
  map.streetClass()->SetDictionaryIndex(map.AddDictionary(u"streets", {{u"Street", u"St", Tran}}));
  MeasureStreet(u"Main Street");
  const int ipos = AddStreetPosition();
  Position(ipos).rdcFactor = {100, 100};
  ASSERT_EQ(CountLabelAbbreviationLevels(eng, c_label), 1);
  const int32_t characters = 11;

  struct Case {
    uint8_t abbId;
    int32_t abbreviation;
    int32_t reduction;  ///< With the reduction scaled by the characters lost past the dictionary.
  };
  eng.quality().lqlt_str_1 = true;
  // Level 1 is the dictionary form: it costs 2 as an abbreviation and nothing as a reduction.
  // Levels 2 and 3 lose one and two characters beyond it. One of 11 is about 9 percent and counts
  // 1; two of 11 are about 18 percent and count 2.
  for (const Case& test : {Case{0, 0, 0}, Case{1, 2, 0}, Case{2, 1, 1}, Case{3, 1, 2}}) {
    Layout(ipos).abbId = test.abbId;
    EXPECT_EQ(ScoreAbbreviationCriterion(eng, c_label, ipos), test.abbreviation) << int{test.abbId};
    EXPECT_EQ(ScoreReductionCriterion(eng, c_label, ipos), test.reduction) << int{test.abbId} << " of " << characters;
  }
  eng.quality().lqlt_str_1 = false;
  // The layout is still at level 3, so the reduction of 2 seen last in the loop came from this
  // switch alone.
  EXPECT_EQ(ScoreReductionCriterion(eng, c_label, ipos), 0);
}

TEST_F(StreetScore, SplitLayoutsAreRankedByVariant) {
  MeasureStreet(u"Long Main Street");
  const int ipos = AddStreetPosition();
  Position(ipos).splId = c_splitInThree;
  Layout(ipos).numWords = 3;

  // The label lies along its street, an odd class: 2 more for three pieces.
  struct Case {
    uint8_t variant;
    int32_t value;
  };
  // Variant 1 is the cheapest here, and 25 and 30 share the value 22. The call also leaves the
  // variant in g_variantIndex, unchanged even where the value no longer grows with it.
  for (const Case& test : {Case{0, 7}, Case{1, 3}, Case{2, 7}, Case{6, 7}, Case{25, 22}, Case{30, 22}}) {
    Layout(ipos).minorRpt = test.variant;
    EXPECT_EQ(ScoreSplitLayoutCriterion(eng, c_label, ipos), test.value) << int{test.variant};
    EXPECT_EQ(eng.streetPass().g_variantIndex, test.variant);
  }

  // Without the 2 added for three pieces, variant 1 falls from 3 to 1.
  Position(ipos).splId = c_splitInHalves;
  for (const Case& test : {Case{1, 1}, Case{2, 3}, Case{3, 2}, Case{5, 3}, Case{6, 1}}) {
    Layout(ipos).minorRpt = test.variant;
    EXPECT_EQ(ScoreSplitLayoutCriterion(eng, c_label, ipos), test.value) << int{test.variant};
  }
  Layout(ipos).off = 2.0f;  // On the first side.
  Layout(ipos).minorRpt = 1;
  EXPECT_EQ(ScoreSplitLayoutCriterion(eng, c_label, ipos), 2);

  // Once the class asks for the check, a layout without reduced leading costs 3 more, 5 instead of
  // 2. Setting ReduceLeading takes those 3 away again.
  map.streetClass()->lineFlags.reduceLeadingCheck = true;
  EXPECT_EQ(ScoreSplitLayoutCriterion(eng, c_label, ipos), 5);
  Layout(ipos).ReduceLeading = true;
  EXPECT_EQ(ScoreSplitLayoutCriterion(eng, c_label, ipos), 2);

  // With a single word there is nothing to split, so the variant, side and leading set above stop
  // counting.
  Layout(ipos).numWords = 1;
  EXPECT_EQ(ScoreSplitLayoutCriterion(eng, c_label, ipos), 0);
}

TEST_F(StreetScore, JunctionsCountInFontWidths) {
  MeasureStreet();
  const int ipos = AddStreetPosition();
  const double width = test_font::c_width;
  struct Case {
    double start, finish;
    int32_t value;
  };
  // Either end alone can raise the value. Two zeros count 1, as does half a width, so the
  // criterion does not start from 0; a hundred widths give only 22. Both ends are written for each
  // case, so nothing carries over from the case before.
  for (const Case& test : {Case{0, 0, 1}, Case{0.5 * width, 0, 1}, Case{0, width, 2}, Case{1.1 * width, 0, 4},
                           Case{0, 2 * width, 6}, Case{100 * width, 0, 22}}) {
    Layout(ipos).juncStart = static_cast<float>(test.start);
    Layout(ipos).juncFinish = static_cast<float>(test.finish);
    EXPECT_EQ(ScoreJunctionCriterion(eng, c_label, ipos), test.value) << test.start << " " << test.finish;
  }
}

TEST_F(StreetScore, SpacingCountsAgainstTheWidestOfTheLabel) {
  MeasureStreet();
  std::vector<int> positions;
  for (const float spacing : {0.0f, 5.0f, 10.0f}) {
    positions.push_back(AddStreetPosition());
    Layout(positions.back()).spc = spacing;
  }
  // The measure is the widest spacing among the label's positions, here 10, and not this 20. The
  // shortfall counts in fifths: 0 gives 5 * 10 / 10 = 5, 5 gives 2.5, cut to 2, and 10 gives 0.
  eng.currentLabel().block.maxCharSpacing = 20.0;
  EXPECT_EQ(ScoreSpacingCriterion(eng, c_label, positions[0]), 5);
  EXPECT_EQ(ScoreSpacingCriterion(eng, c_label, positions[1]), 2);
  EXPECT_EQ(ScoreSpacingCriterion(eng, c_label, positions[2]), 0);

  // A block that allows no extra spacing switches the criterion off. Below, with 20 allowed again
  // but all positions at 0, the widest is 0 and the result must still be 0.
  eng.currentLabel().block.maxCharSpacing = 0.0;
  EXPECT_EQ(ScoreSpacingCriterion(eng, c_label, positions[0]), 0);
  eng.currentLabel().block.maxCharSpacing = 20.0;
  for (const int ipos : positions) Layout(ipos).spc = 0.0f;
  EXPECT_EQ(ScoreSpacingCriterion(eng, c_label, positions[0]), 0);

  // Against an infinite widest spacing: as wide counts nothing, any finite one the most, and one that is not a number
  // nothing.
  Layout(positions[0]).spc = std::numeric_limits<float>::infinity();
  Layout(positions[1]).spc = 5.0f;
  Layout(positions[2]).spc = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(ScoreSpacingCriterion(eng, c_label, positions[0]), 0);
  EXPECT_EQ(ScoreSpacingCriterion(eng, c_label, positions[1]), 5);
  EXPECT_EQ(ScoreSpacingCriterion(eng, c_label, positions[2]), 0);
}

}  // namespace
}  // namespace pondra

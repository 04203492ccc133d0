/*
 * Checks the measurements that a placed label derives from its character boxes: frames and bounds,
 * background box, leader, word and letter gaps, line breaks and reversed order. Labels are laid
 * from runs with chosen baseline starts, so each expected number follows from the test font, whose
 * characters are 6 wide and reach from 2 below the baseline to 8 above. Class settings are read
 * through the map, and a test may change them after the label was laid. The last test needs no
 * label and checks the point lists of the box shapes directly.
 */
#include "model/results/placed_label.h"

#include <numbers>

#include "geometry/path/polyline.h"
#include "model/results/box_outline.h"
#include "model/results/laid_labels.h"
#include "model/results/text_measures.h"
#include "model/results/text_order.h"

namespace pondra {
namespace {

using namespace testing;
using PondraEngine::BoxType;
using PondraEngine::LineBreak;
using enum PondraEngine::LineBreakKind;

using PlacedLabels = LaidLabels;
constexpr double c_error = 1e-9;

TEST_F(PlacedLabels, MeasureATurnedTextInItsOwnFrame) {
  // At 90 degrees the text runs up the y axis and its top points to smaller x. Character 1 thus
  // starts at y 20 + 6, with its bottom at x 10 + 2 and its top at x 10 - 8.
  PlacedLabel& label = Lay({{u"Oslo", {10, 20}, 90}});

  EXPECT_THAT(label.GetCharacterBaselineStart(1), IsAt({10, 26}));
  EXPECT_THAT(label.GetCharacterBaselineEnd(1), IsAt({10, 32}));
  EXPECT_THAT(label.GetCharacterLeftEdge(1), FieldsAre(IsAt({12, 26}), IsAt({2, 26})));
  EXPECT_THAT(label.GetCharacterRightEdge(1), FieldsAre(IsAt({12, 32}), IsAt({2, 32})));
  EXPECT_THAT(label.GetCharacterSize(1), FieldsAre(DoubleEq(6), DoubleEq(10)));
  EXPECT_THAT(label.GetCentre(), IsAt({7, 32}));
  EXPECT_THAT(label.GetOrientedSize(), FieldsAre(DoubleNear(24, c_error), DoubleNear(10, c_error)));
  EXPECT_THAT(label.GetBoundingBox(), HasExtent({2, 20, 12, 44}));
  // Both outlines cover the same area and differ in where they begin: at the lower left of the
  // text as it is read, or at the lower left on the map.
  EXPECT_THAT(OutlineAroundCharacterBoxes(label, OutlineFrame::FirstCharacter).corners,
              AreAt({{12, 20}, {12, 44}, {2, 44}, {2, 20}}));
  EXPECT_THAT(OutlineAroundCharacterBoxes(label, OutlineFrame::MapAxes).corners,
              AreAt({{2, 20}, {12, 20}, {12, 44}, {2, 44}}));
}

TEST_F(PlacedLabels, WithoutCharactersGiveZeros) {
  PlacedLabel& label = Lay({});
  EXPECT_EQ(label.angle(), 0.0);
  EXPECT_THAT(label.GetCentre(), IsAt({}));
  EXPECT_THAT(label.GetBackgroundBox(1.0), Each(IsAt({})));
  EXPECT_EQ(label.GetAverageLetterGap(), 0.0);
}

TEST_F(PlacedLabels, ReadDownwardOnlyInAVerticalScript) {
  EXPECT_FALSE(Lay({{u"ab", {}, -90}}).IsReadingDownward());
  map.pointClass()->isCJK = true;
  // The limit lies between -44 and -46 degrees; text that reads upward at 90 does not count as
  // downward.
  for (const auto& [degrees, downward] : {std::pair{-90, true}, {-46, true}, {-44, false}, {90, false}}) {
    EXPECT_EQ(Lay({{u"ab", {}, double(degrees)}}).IsReadingDownward(), downward) << degrees;
  }
}

TEST_F(PlacedLabels, BoundsHoldTheBoxAndItsBorderHoweverOftenTheyAreAsked) {
  map.pointClass().SetBox({.type = BoxType::Marker, .borderWidth = 1, .leftMargin = 3});
  PlacedLabel& label = Lay({{u"Oslo", {0, 0}}});
  // The margin of 3 plus the border of 1 times the square root of 2, the reach of a mitred corner.
  const double margin = 3 + std::numbers::sqrt2;
  // The result is dropped on purpose: if the call added the margin to stored bounds, the second
  // call would give a larger box.
  label.GetBoundingBox();
  EXPECT_THAT(label.GetBoundingBox(), HasExtent({-margin, -2 - margin, 24 + margin, 8 + margin}));
}

TEST_F(PlacedLabels, BackgroundBoxSpansTheWidestLineFromDescendersToCapitals) {
  PlacedLabel& label = Lay({{u"ab ", {6, 24}}, NewLine(u"cdef ", {0, 12}), NewLine(u"gh", {6, 0})});
  EXPECT_THAT(label.GetBackgroundOrigin(), IsAt({0, 0}));
  EXPECT_THAT(label.GetBackgroundBox(0.2), AreAt({{-1, -3}, {25, -3}, {25, 33}, {-1, 33}, {-1, -3}}));

  // A wider margin of the class's box adds to the margin, and takes the descenders' room.
  map.pointClass().SetBox({.type = BoxType::Marker, .leftMargin = 3});
  // The margin is now 1 + 3 = 4. At the bottom it is measured from the baseline, giving -4 and not
  // -2 - 4 = -6; the top becomes 32 + 4 = 36.
  EXPECT_THAT(label.GetBackgroundBox(0.2), AreAt({{-4, -4}, {28, -4}, {28, 36}, {-4, 36}, {-4, -4}}));
}

TEST_F(PlacedLabels, BackgroundBoxFollowsTheLinesThatTheHostMeasured) {
  PlacedLabel& label = Lay({{u"abc ", {0, 21}}, NewLine(u"d", {0, 0})});
  label.SetFormatted(true);
  // The baselines as laid are 21 apart and would put the top at 21 + 8 = 29; the measured lines
  // make it 34.
  label.SetLabelMetrics(
      map.eng().CreateLabelMetrics({.size = 10, .characters = {}, .lines = {{0, 14, 1}, {0, 20, 0}}, .runMarks = {}}));

  // Pitches 14 and 21, leading 1: 14 + 21 + 1 - size 10 + capitals 8.
  EXPECT_THAT(label.GetBackgroundBox(0.0), AreAt({{0, -2}, {18, -2}, {18, 34}, {0, 34}, {0, -2}}));
}

TEST_F(PlacedLabels, LeaderRunsFromTheLabelToItsAnchor) {
  PlacedLabel& label = Lay({{u"Oslo", {150, 150}}});
  // Without a callout there is no line to draw, and the result is just the anchor: the label's own
  // point until the result sets another.
  EXPECT_THAT(label.GetLeaderLine(), AreAt({{100, 100}}));
  label.result.anchor = Point2D{102, 101};
  EXPECT_THAT(label.GetLeaderLine(), AreAt({{102, 101}}));
  map.pointClass().SetBox({.type = BoxType::LineCallout});
  EXPECT_THAT(label.GetLeaderLine(), AreAt({{150, 148}, {102, 101}}));
}

TEST_F(PlacedLabels, WordGapsAreAtLeastASpaceWideAndUniformWithinFivePercent) {
  struct Case {
    std::vector<double> gaps;
    double average;
    bool uniform;
  };
  for (const Case& test :
       {Case{{9}, 9, true}, {{4}, 6, true}, {{10, 10.4}, 10.2, true}, {{10, 10.4, 11.1}, 10.5, false}}) {
    std::vector<TextRun> words{{u"ab ", {}}};
    // The next word starts after the two letters of the last one, 12 wide, plus the gap. The sum
    // is worked out before the new word is appended, so it still reads the previous one.
    for (const double gap : test.gaps) words.push_back({u"cd ", {words.back().start.x + 12 + gap, 0}});
    const PlacedLabel& label = Lay(words);

    EXPECT_NEAR(label.GetAverageWordGap(), test.average, c_error);
    EXPECT_EQ(MeasureUniformWordSpacing(label).has_value(), test.uniform);
    // Uneven gaps fall back to the width of a space. In the last case 11.1 is 0.6 off the average
    // of 10.5, which is more than 5 %. The label then has one unit for each word instead of a
    // single one.
    EXPECT_NEAR(label.GetWordSpacing(), test.uniform ? test.average : test_font::c_width, c_error);
    EXPECT_EQ(label.GetUnitCount(), test.uniform ? 1 : std::ssize(words));
  }
  // Words on different lines have no gap between them, and a word whose baseline is 1 higher rules
  // out uniform spacing.
  EXPECT_EQ(Lay({{u"ab ", {0, 12}}, NewLine(u"cd", {})}).GetAverageWordGap(), 0.0);
  EXPECT_FALSE(MeasureUniformWordSpacing(Lay({{u"ab ", {}}, {u"cd", {18, 1}}})));
}

// "xy" is the shorter word, so its closed letters do not pull the average down.
TEST_F(PlacedLabels, LetterGapIsThatOfTheLongestWordAndFollowsACurve) {
  // Gaps of 2 and 4; the overlap of the last letter does not count.
  EXPECT_NEAR(
      Lay({{u"xy ", {}}, {u"a", {18, 0}}, {u"b", {26, 0}}, {u"c", {36, 0}}, {u"d", {41, 0}}}).GetAverageLetterGap(),
      3.0, c_error);

  // Round a corner with legs of 30 and 40, whose chord is 50.
  EXPECT_NEAR(Lay({{u"a", {-6, 0}}, {u"b", {30, 40}, 90}}).GetAverageLetterGap(), 60.0, 1e-6);
}

TEST_F(PlacedLabels, LineBreaksTellWhatBecameOfEachSeparator) {
  auto& stacking = map.pointClass().Stack();
  stacking.AddSeparator(u'-', {.breakAfter = true});
  stacking.AddSeparator(u'(', {});
  struct Case {
    std::u16string upper;
    std::u16string lower;
    std::vector<LineBreak> breaks;
  };
  // Indexes count through the whole text, both lines together. With "AB-" over "(CD" only the
  // bracket at 3 is reported, not the hyphen at 2; a break without any separator reports nothing.
  for (const Case& test : {Case{u"AB ", u"CD", {{2, FirstRemoved}}},
                           {u"AB ", u" CD", {{2, FirstRemoved}, {3, FurtherRemoved}}},
                           {u"AB-", u"CD", {{2, EndsLine}}},
                           {u"AB-", u"(CD", {{3, BeginsLine}}},
                           {u"AB", u"CD", {}}}) {
    const PlacedLabel& label = Lay({{test.upper, {0, 12}}, NewLine(test.lower, {})});
    EXPECT_EQ(label.GetLineBreaks(), test.breaks);
    EXPECT_EQ(label.CountLineBreaks(), std::ssize(test.breaks));
  }
}

TEST_F(PlacedLabels, ReverseTheirBoxesWithinEachLine) {
  const auto columns = [](const PlacedLabel& label) {
    std::vector<double> starts;
    for (const Quad& box : label.boxes) starts.push_back(box[0].x / test_font::c_width);
    return starts;
  };
  const std::vector<TextRun> text{{u"ab cd ", {0, 12}}, NewLine(u"ef", {})};

  PlacedLabel& byLine = Lay(text);
  ReverseLineOrder(byLine);
  // One column for each character in text order. The trailing space of the upper line keeps column
  // 5, and the lower line is reversed on its own.
  EXPECT_THAT(columns(byLine), ElementsAre(4, 3, 2, 1, 0, 5, 1, 0));

  PlacedLabel& byWord = Lay(text);
  byWord.ReverseWordOrder();
  // The words trade places but keep their letters in reading order: "ab" moves to columns 3 and 4,
  // "cd" to 0 and 1.
  EXPECT_THAT(columns(byWord), ElementsAre(3, 4, 2, 0, 1, 5, 0, 1));
  // Once, however often the label is converted for the host; a copy is reversed as its source is.
  byWord.ReverseWordOrder();
  EXPECT_THAT(columns(byWord), ElementsAre(3, 4, 2, 0, 1, 5, 0, 1));
  PlacedLabel copy(byWord.engine());
  copy.AssignFrom(byWord);
  copy.ReverseWordOrder();
  EXPECT_THAT(columns(copy), ElementsAre(3, 4, 2, 0, 1, 5, 0, 1));
}

TEST(BoxShapes, HaveTheirPointsAndTipSizes) {
  struct Case {
    int code;
    double tip;
    std::vector<Point2D> points;
  };
  const Case cases[] = {
      {1, 0, {{-3, -14}, {3, -14}, {3, 24}, {-3, 24}}},
      {2, 0, {}},
      {3, 5, {{-5, -5}, {5, 5}, {0, 0}}},
      {4, 0, {{-6, 0}, {0, -6}, {6, 0}, {0, 6}, {-6, 0}}},
      {5, 4, {{-3, -14}, {3, -14}, {6, 0}, {3, 24}, {-3, 24}, {-6, 0}, {-3, -14}, {-3, 0}, {3, 0}}},
      {6, 3, {{-3, -4}, {0, -7}, {3, -4}, {3, 4}, {0, 7}, {-3, 4}, {-3, -4}, {0, -4}, {0, 4}}},
      {7, 4, {{-3, -4}, {3, -4}, {6, 0}, {3, 4}, {-3, 4}, {-6, 0}, {-3, -4}}},
      {8, 0, {{-3, -4}, {0, -7}, {3, -4}, {3, 24}, {-3, 24}, {-3, -4}}},
      {9, 0, {{-3, -14}, {3, -14}, {3, 4}, {0, 7}, {-3, 4}, {-3, -14}}},
      {10, 0, {}},
  };
  // Shared by all cases, so a shape has to replace the points of the one before; codes 2 and 10
  // must leave it empty.
  Polyline outline;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.code);
    EXPECT_EQ(BoxShapePoints(BoxShape{test.code}, {3, 3, 1, 10, 20}, outline), test.tip);
    EXPECT_THAT(outline.points(), AreAt(test.points));
  }
}

}  // namespace
}  // namespace pondra

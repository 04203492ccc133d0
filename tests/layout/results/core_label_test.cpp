/*
 * Checks what a core label derives from placed characters: justification, lines, parts, baselines,
 * bounds and result status. Some tests lay the runs by hand with Lay and look at the geometry
 * alone. Others fill a map, run the engine and convert the stored label with Build, which also
 * covers scaling, mirrored maps and labels that never got a position. Expected coordinates follow
 * from a test font with characters 6 wide, 8 above the baseline and 2 below it.
 */
#include "layout/results/core_label.h"

#include "engine/labels/label_status.h"
#include "geometry/map_transform.h"
#include "layout/results/core_justification.h"
#include "model/positions/trial_position.h"
#include "model/results/laid_labels.h"
#include "support/log_capture.h"

namespace pondra {
namespace {

using namespace testing;
using enum Justification;

class CoreLabels : public LaidLabels {
 protected:
  // Finds the label by its text and builds a new result from what the engine holds at that moment.
  // The map must have been run first, and a change in the engine shows only in a result built
  // after it.
  std::unique_ptr<CoreLabel> Build(std::u16string_view text, const MapTransform& toMap = {}) {
    return BuildCoreLabels(LabelObject(map.eng(), map.LabelNumber(text)), toMap);
  }
};

// The trailing space does not count towards the width. The second line is 24 - 12 = 12 shorter, so
// it starts at 6 when centred and at 12 when right-aligned. The tolerance is 0.8, so a start of
// 0.7 still passes as Left while 0.9 fits none of the three.
TEST_F(CoreLabels, StackedLinesShowTheirJustificationAndLineHeight) {
  struct Case {
    double secondStart;
    std::optional<Justification> justification;
  };
  // The lines are 24 and 12 wide, and may be off by less than a tenth of the text height of 8.
  for (const Case& test : {Case{0, Left}, {0.7, Left}, {6, Centre}, {12, Right}, {0.9, std::nullopt}}) {
    SCOPED_TRACE(test.secondStart);
    const CoreLabel& label = Lay({{u"abcd ", {0, 15}}, NewLine(u"ef", {test.secondStart, 0})});
    EXPECT_EQ(label.GetLayoutState(), test.justification ? LayoutState::Justified : LayoutState::Irregular);
    // An irregular label has no justification or line height to compare.
    if (!test.justification) continue;
    EXPECT_EQ(label.GetJustification(), test.justification);
    EXPECT_DOUBLE_EQ(label.font()->GetLineHeight(), 15);
  }
  // The line height of 15 belongs to the label's own font; the font of the class keeps its value.
  EXPECT_EQ(map.pointClass().font().GetLineHeight(), test_font::c_lineHeight);
}

TEST_F(CoreLabels, OneLineByAPointIsJustifiedTowardsIt) {
  // From the point to the centre of a label of 24 by 10.
  const std::pair<Point2D, Justification> cases[] = {{{20, 0}, Left},   {{-20, 8}, Right},  {{10, 12}, Centre},
                                                     {{12, -10}, Left}, {{3.9, 1}, Centre}, {{4.1, 1}, Left}};
  for (const auto& [offset, justification] : cases) {
    // A run is placed by the start of its baseline, so the centre is converted: half the width of
    // 24 to the left and 3 down, since the box reaches 8 above the baseline and 2 below.
    const CoreLabel& label = Lay({{u"Oslo", Point2D{88, 97} + offset}});
    EXPECT_TRUE(label.IsStraight());
    EXPECT_EQ(label.GetJustification(), justification) << PrintToString(offset);
  }
}

TEST_F(CoreLabels, ABendWithinAWordIsIrregularAndOneBetweenWordsIsNot) {
  // No space separates the runs, so the turn of 1 falls inside a word. The next line shows that a
  // turn of 0.1 is small enough to be ignored.
  EXPECT_TRUE(Lay({{u"ab", {}}, {u"c", {12, 0}, 1}, {u"d", {18, 0}}}).IsIrregular());
  EXPECT_TRUE(Lay({{u"ab", {}}, {u"c", {12, 0}, 0.1}}).UsesLineUnits());

  // The space after "ab" ends the first word, so even a turn of 30 only separates two units that
  // are straight in themselves.
  const CoreLabel& kinked = Lay({{u"ab ", {}}, {u"cd", {18, 0}, 30}});
  EXPECT_TRUE(kinked.IsStraight());
  EXPECT_FALSE(kinked.UsesLineUnits());
  EXPECT_EQ(kinked.GetUnitCount(), 2);
}

TEST_F(CoreLabels, AStreetLabelsLineBeginsWhereItsTextStepsBack) {
  UseStreet();
  // The literal is cut in two because a hex escape takes every hex digit that follows: joined up,
  // the c and d would become part of the character code.
  const CoreLabel& label = Lay({{u"ab\x01"
                                 u"cd ",
                                 {0, 12}},
                                {u"ef ", {0, 0}},
                                {u"gh", {40, -5}}});
  // "ef" starts at 0, left of where "cd" ended, and so opens a line. "gh" lies lower but further
  // along at 40, and so stays on that line. The ranges include both ends and leave out the
  // trailing space at index 5.
  ASSERT_EQ(label.GetLineCount(), 2);
  EXPECT_EQ(label.GetLine(0), (TextRange{0, 4}));
  EXPECT_EQ(label.GetLine(1), (TextRange{6, 10}));
  EXPECT_EQ(label.GetPlacedText(), u"ab cd ef gh");
  EXPECT_EQ(label.GetPartCount(), 4);
}

TEST_F(CoreLabels, AJustificationOtherThanThePositionsIsLoggedAndKept) {
  const LogCapture log({u"DebugJustification"});
  CoreLabel& label = Lay({{u"abcd ", {0, 12}}, NewLine(u"ef", {})});
  // The position is only there to be compared with; the label has already read Left from two lines
  // that both start at 0.
  TrialPosition& position = AppendLabelTrialPosition(LabelObject(map.eng(), 1));

  position.justId = c_justifyLeft;
  CompareWithPositionJustification(label);
  EXPECT_THAT(log.Text(), Not(HasSubstr("JUST")));

  position.justId = c_justifyRight;
  CompareWithPositionJustification(label);
  // JUST is the code of the position and calcJust that of the label. The comparison only reports,
  // so the label stays Left.
  EXPECT_THAT(log.Text(), EndsWith("Core != Calculated type=1 JUST=2 calcJust=0 ilab=1 fid=1 'Given'"));
  EXPECT_EQ(label.GetJustification(), Left);
}

TEST_F(CoreLabels, TheDeletionCodeDecidesBetweenUnplacedAndExcluded) {
  map.AddPoint({100, 100}, u"Oslo");
  Eng& eng = map.RunThrough(ProcessNumber::None);
  // The codes 40 and 91 lie just outside 41 and 90, which count as unplaced. An unplaced label
  // keeps its text, an excluded one has none.
  for (const auto& [code, unplaced] :
       {std::pair{0, true}, {41, true}, {90, true}, {21, false}, {40, false}, {91, false}, {-1, false}}) {
    SetLabelDelCode(eng, 1, EDelLabReason{code});
    const auto label = Build(u"Oslo");
    EXPECT_EQ(label->GetResultStatus(), unplaced ? ResultStatus::Unplaced : ResultStatus::Excluded) << code;
    EXPECT_EQ(label->GetPlacedText(), unplaced ? u"Oslo" : u"") << code;
  }
}

TEST_F(CoreLabels, WithoutAPositionAreLaidOutAtTheirFeatures) {
  LineClass& beside = map.NewLineClass();
  beside->SetPlacementCode(LinePlacementCode::StraightBeside);
  beside->offset.offset = 4;
  map.lineClass()->SetPlacementCode(LinePlacementCode::Straight);
  map.pointClass().Stack().AddSeparator(u'/', {});
  map.AddPoint({100, 100}, u"a/b");
  map.AddArea(RingOf({200, 200, 300, 260}), u"Area");
  map.eng().SetConnection(false);  // It would turn the next line round.
  map.AddLine({{130, 40}, {100, 0}, {50, 0}}, u"On");
  map.AddLine({{10, 300}, {90, 300}}, u"Beside", beside);
  map.RunThrough(ProcessNumber::None);

  EXPECT_EQ(Build(u"a/b")->GetPlacedText(), u"a b");
  // The scale applies before the shift: x runs from 1000 + 2 * 100 to 1236, as three characters
  // are 18 wide, and y from 2 * 98 to 2 * 108.
  EXPECT_THAT(Build(u"a/b", {.tx = 1000, .sx = 2, .sy = 2})->bounds, HasExtent({1200, 196, 1236, 216}));
  // The text starts at the middle of the area's box; it is not centred on it.
  EXPECT_THAT(Build(u"Area")->GetCharacterBaseline(0), FieldsAre(IsAt({250, 230}), IsAt({256, 230})));
  // The text reads upwards along the first segment, whose direction is (0.6, 0.8) when taken from
  // (100, 0). The baseline is moved 4 to the right of it, by (3.2, -2.4), so that half of the text
  // height of 8 lies on either side of the line.
  EXPECT_THAT(Build(u"On")->GetCharacterBaseline(0), FieldsAre(IsAt({103.2, -2.4}), IsAt({106.8, 2.4})));
  EXPECT_THAT(Build(u"Beside")->GetCharacterBaselineStart(0), IsAt({10, 305}));
  EXPECT_EQ(Build(u"Area")->GetJustification(), Centre);
  EXPECT_EQ(Build(u"On")->GetJustification(), Left);
}

TEST_F(CoreLabels, ComeBackFromAMirroredMapReadableAndWithTheirLeader) {
  map.eng().SetMirrored(true);
  map.AddPoint({100, 100}, u"Oslo");
  // A text of one space still gives a label, but one without characters.
  map.AddPoint({200, 100}, u" ");
  map.RunThrough(ProcessNumber::None);

  const auto label = Build(u"Oslo");
  // Unmirrored, the text would run from 100 to 124. Mirroring moves it to the other side of its
  // point, where it must still read from left to right, so it now ends at the point and counts as
  // Right.
  EXPECT_THAT(label->bounds, HasExtent({76, 98, 100, 108}));
  EXPECT_THAT(label->GetCharacterBaseline(0), FieldsAre(IsAt({76, 100}), IsAt({82, 100})));
  EXPECT_EQ(label->angle(), 0.0);
  EXPECT_EQ(label->GetJustification(), Right);
  EXPECT_THAT(label->GetLeaderLine(), AreAt({{100, 100}}));
  EXPECT_EQ(Build(u" ")->GetCharacterCount(), 0);
}

// A first character of width 0 has a baseline without length, from which no direction can be read.
// The angle must still come out as 0.
TEST_F(CoreLabels, ComeBackFromAMirroredMapLevelWhenTheirFirstCharacterHasNoWidth) {
  map.eng().SetMirrored(true);
  const std::u16string text = u"\u200Bab";
  map.AddPoint({100, 100}, text)
      .label()
      .SetLabelMetrics(map.eng().CreateLabelMetrics(
          {.size = 10, .characters = {{0, 6, 1}, {5, 6, 1}, {5, 6, 1}}, .lines = {}, .runMarks = {}}));
  map.RunThrough(ProcessNumber::None);

  const auto label = Build(text);
  ASSERT_EQ(label->GetCharacterCount(), 3);
  EXPECT_EQ(label->angle(), 0.0);
}

// A mark has no width and starts where its base starts, not where the base ends: the first mark is
// at 100 and the t after it at 105. The next base is at 105 + 3 = 108, and so is its mark.
TEST_F(CoreLabels, PutCombiningMarksBackOnTheirBases) {
  const std::u16string text = u"e\u0301te\u0301";
  const PondraEngine::MeasuredText::Character mark{0, 9, 0};
  map.AddPoint({100, 100}, text)
      .label()
      .SetLabelMetrics(map.eng().CreateLabelMetrics({.size = 10,
                                                     .characters = {{5, 6, 1}, mark, {3, 8, 2}, {7, 6, 3}, mark},
                                                     .lines = {},
                                                     .runMarks = {},
                                                     .hasClusters = true}));
  map.RunThrough(ProcessNumber::None);

  const auto label = Build(text);
  ASSERT_EQ(label->GetPlacedText(), text);
  // The last mark belongs to the line too, so the range ends at index 4 and not at the base before
  // it.
  EXPECT_EQ(label->GetLine(0), (TextRange{0, 4}));
  std::vector<Point2D> starts;
  for (int index = 0; index < label->GetCharacterCount(); ++index) {
    starts.push_back(label->GetCharacterBaselineStart(index));
  }
  EXPECT_THAT(starts, AreAt({{100, 100}, {100, 100}, {105, 100}, {108, 100}, {108, 100}}));
}

}  // namespace
}  // namespace pondra

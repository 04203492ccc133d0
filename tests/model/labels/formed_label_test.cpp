/*
 * Tests how a label's text is divided into lines, words and drawing segments, and what passes to
 * another label on assignment. Segments are added in text order as ranges of character indices
 * that include both ends, so an empty range has its last index one below its first. The same
 * segments then give the words of a line, the drawing segments and the number of line breaks.
 */
#include "model/labels/formed_label.h"

#include "model/labels/label_fixture.h"

namespace pondra {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

using FormedLabels = LabelFixture;

TEST(TextSegments, FindLinesWordsAndTheirCopies) {
  // "a bc" over "de".
  TextSegments segments;
  // The break between the lines counts as a character: a, space, b, c, break, d and e make 7, and
  // index 4 belongs to neither line.
  segments.SetCharacterCount(7);
  // Without a line the answer is an empty range that starts behind the last character.
  EXPECT_THAT(segments.FindTextSegment(SegmentLevel::Line, 0), FieldsAre(7, 6));

  for (const TextRange line : {TextRange{0, 3}, {5, 6}}) segments.AddSegment(SegmentLevel::Line, line);
  for (const TextRange word : {TextRange{0, 0}, {2, 3}, {5, 6}}) segments.AddSegment(SegmentLevel::Word, word);
  EXPECT_THAT(segments.FindTextSegment(SegmentLevel::Word, 0), FieldsAre(0, 0));
  // An index past the last line gives an empty range where that line begins, at 5.
  EXPECT_THAT(segments.FindTextSegment(SegmentLevel::Line, 2), FieldsAre(5, 4));
  // These are word numbers, not character indices.
  EXPECT_THAT(segments.GetLineWords(0), FieldsAre(0, 1));
  EXPECT_THAT(segments.GetLineWords(1), FieldsAre(2, 2));

  segments.CopyWordsToDrawingSegments();
  EXPECT_THAT(segments.FindTextSegment(SegmentLevel::DrawingSegment, 1), FieldsAre(2, 3));
  segments.CopyLinesToDrawingSegments();
  // Copying the lines replaces the three segments made from the words, so 2 remain and not 5.
  EXPECT_EQ(segments.Count(SegmentLevel::DrawingSegment), 2);
  EXPECT_THAT(segments.GetDrawingSegmentWords(0), FieldsAre(0, 1));
}

// The segments listed in one reading are those found one by one: "ab c dddd" as words, and as lines one closed at 5
// after opening at 0 and one closed at 7 without being opened, which is found empty where the last one begins.
TEST(TextSegments, ListEverySegmentAsFindingEachWould) {
  TextSegments segments;
  segments.SetCharacterCount(9);
  for (const TextRange word : {TextRange{0, 1}, {3, 3}, {5, 8}}) segments.AddSegment(SegmentLevel::Word, word);
  segments.OpenSegment(SegmentLevel::Line, 0);
  segments.CloseSegment(SegmentLevel::Line, 5);
  segments.CloseSegment(SegmentLevel::Line, 7);
  EXPECT_THAT(segments.TextSegmentsOf(SegmentLevel::Word),
              ElementsAre(FieldsAre(0, 1), FieldsAre(3, 3), FieldsAre(5, 8)));
  EXPECT_THAT(segments.TextSegmentsOf(SegmentLevel::Line), ElementsAre(FieldsAre(0, 5), FieldsAre(0, -1)));
  for (const SegmentLevel level : {SegmentLevel::Word, SegmentLevel::Line, SegmentLevel::DrawingSegment}) {
    const std::vector<TextRange> listed = segments.TextSegmentsOf(level);
    // The sizes must agree before the loop indexes the list. No drawing segments were added, so
    // that level tests the empty case.
    ASSERT_EQ(std::ssize(listed), segments.Count(level));
    for (int segment = 0; segment < segments.Count(level); ++segment) {
      EXPECT_THAT(listed[static_cast<size_t>(segment)], FieldsAre(segments.FindTextSegment(level, segment).first,
                                                                  segments.FindTextSegment(level, segment).last));
    }
  }
}

TEST_F(FormedLabels, ChangeAFontOfTheirOwnWhichAnAssignmentForgets) {
  FormedLabel label(MakeLabel(u"Oslo"));
  EXPECT_EQ(label.GetOwnFont(), nullptr);
  // The label's own font comes into being here. The change must not reach the class font, which
  // stays at 6.
  label.EnsureOwnFont().SetWordSpacing(20);
  label.marks.needsJustification = false;
  label.layoutState = LayoutState::Justified;
  EXPECT_EQ(label.GetFont(), label.GetOwnFont());
  EXPECT_EQ(label.GetWordSpacing(), 20);
  EXPECT_EQ(font.wordSpacing(), 6);

  FormedLabel copy(eng);
  copy = label;
  EXPECT_EQ(copy.GetFont(), &font);
  // The copy asks for justification again although the source had that mark cleared, but it does
  // take over the layout state.
  EXPECT_TRUE(copy.NeedsJustification());
  EXPECT_TRUE(copy.IsJustified());
}

TEST_F(FormedLabels, CountTheTextsOwnBreaksWhenItIsMultiLine) {
  FormedLabel label(MakeLabel(u"a\u0001\u0001b"));
  label.segments.AddSegment(SegmentLevel::Line, {0, 0});
  label.segments.AddSegment(SegmentLevel::Line, {3, 3});
  // Two lines make one break. A multi-line label counts the break characters of its text instead,
  // and the two in a row make 2.
  EXPECT_EQ(label.GetLineBreakCount(), 1);
  label.SetMultiLine(true);
  EXPECT_EQ(label.GetLineBreakCount(), 2);
}

}  // namespace
}  // namespace pondra

#include "model/labels/formed_label.h"

#include "model/labels/label_fixture.h"

namespace pondra {
namespace {

using testing::FieldsAre;

using FormedLabels = LabelFixture;

TEST(TextSegments, FindLinesWordsAndTheirCopies) {
  // "a bc" over "de".
  TextSegments segments;
  segments.SetCharacterCount(7);
  EXPECT_THAT(segments.FindTextSegment(SegmentLevel::Line, 0), FieldsAre(7, 6));

  for (const TextRange line : {TextRange{0, 3}, {5, 6}}) segments.AddSegment(SegmentLevel::Line, line);
  for (const TextRange word : {TextRange{0, 0}, {2, 3}, {5, 6}}) segments.AddSegment(SegmentLevel::Word, word);
  EXPECT_THAT(segments.FindTextSegment(SegmentLevel::Word, 0), FieldsAre(0, 0));
  EXPECT_THAT(segments.FindTextSegment(SegmentLevel::Line, 2), FieldsAre(5, 4));
  EXPECT_THAT(segments.GetLineWords(0), FieldsAre(0, 1));
  EXPECT_THAT(segments.GetLineWords(1), FieldsAre(2, 2));

  segments.CopyWordsToDrawingSegments();
  EXPECT_THAT(segments.FindTextSegment(SegmentLevel::DrawingSegment, 1), FieldsAre(2, 3));
  segments.CopyLinesToDrawingSegments();
  EXPECT_EQ(segments.Count(SegmentLevel::DrawingSegment), 2);
  EXPECT_THAT(segments.GetDrawingSegmentWords(0), FieldsAre(0, 1));
}

TEST_F(FormedLabels, ChangeAFontOfTheirOwnWhichAnAssignmentForgets) {
  FormedLabel label(MakeLabel(u"Oslo"));
  EXPECT_EQ(label.GetOwnFont(), nullptr);
  label.EnsureOwnFont().SetWordSpacing(20);
  label.marks.needsJustification = false;
  label.layoutState = LayoutState::Justified;
  EXPECT_EQ(label.GetFont(), label.GetOwnFont());
  EXPECT_EQ(label.GetWordSpacing(), 20);
  EXPECT_EQ(font.wordSpacing(), 6);

  FormedLabel copy(eng);
  copy = label;
  EXPECT_EQ(copy.GetFont(), &font);
  EXPECT_TRUE(copy.NeedsJustification());
  EXPECT_TRUE(copy.IsJustified());
}

TEST_F(FormedLabels, CountTheTextsOwnBreaksWhenItIsMultiLine) {
  FormedLabel label(MakeLabel(u"a\u0001\u0001b"));
  label.segments.AddSegment(SegmentLevel::Line, {0, 0});
  label.segments.AddSegment(SegmentLevel::Line, {3, 3});
  EXPECT_EQ(label.GetLineBreakCount(), 1);
  label.SetMultiLine(true);
  EXPECT_EQ(label.GetLineBreakCount(), 2);
}

}  // namespace
}  // namespace pondra

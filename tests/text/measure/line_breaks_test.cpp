// Where a label is split, and the lines and character slots that follow at a position.

#include <vector>

#include "model/positions/trial_position.h"
#include "pondra/utf.h"
#include "text/measure/characters/character_slots.h"
#include "text/measure/line_ranges.h"
#include "text/measure/measured_map.h"

namespace pondra {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

/// Gives label 1 a position with these breaks, and returns its number.
int AddPosition(Eng& eng, int8_t splId, uint64_t separatorMask = 0) {
  TrialPosition& position = AppendLabelTrialPosition(LabelObject(eng, 1));
  position.splId = splId;
  position.spl = separatorMask;
  // Positions count from 1 and the new one is last, so the count is its number.
  return LabelObject(eng, 1).PositionCount();
}

/// The lines of label 1, with '/' between them. The lines found in one walk must be those found one by one.
std::string Lines(MeasuredMap& map, int ipos) {
  std::string lines;
  std::vector<TextSpan> oneByOne;
  for (int part = 1; const auto line = GetPositionPartCharRange(map.eng(), 1, ipos, part); ++part) {
    lines += (part > 1 ? "/" : "") + ToUtf8(map.Characters(*line));
    oneByOne.push_back(*line);
  }
  EXPECT_EQ(GetPositionPartCharRanges(map.eng(), 1, ipos), oneByOne);
  return lines;
}

/// The same from the slots: each drawn character is put into its slot, and a slot that is not drawn shows '_'.
std::string SlotPicture(const Eng& eng, int ipos) {
  std::vector<std::string> slots;
  for (const CharSlot& slot : LabelCharSlots(eng, 1, ipos)) {
    // A vanished slot has no place in the picture, so it must be left out before its number is
    // worked out.
    if (slot.HasVanished()) continue;
    const size_t number = slot.cornerOffset / c_cornersPerSlot;
    // A slot number that is skipped shows up as '?'.
    slots.resize(number + 1, "?");
    slots[number] = slot.wordStart == WordStart::Line && slot.index > 0 ? "/" : "";
    slots[number] += slot.drawn ? static_cast<char>(LabelChar(eng, slot.cell)) : '_';
  }
  std::string picture;
  for (const std::string& slot : slots) picture += slot;
  return picture;
}

// Zero leaves one line, and a positive index is the character at which the text is split. A
// negative one leaves the choice open: "a b c d" gives -4 for its four words, or -3 if three lines
// are the most. In "aa b cc" the blanks 3 and 5 are equally far from the middle, and the first
// wins. A hyphen at either end keeps the text whole.
TEST(LabelSplit, IsNearestToTheMiddleOrLeavesTheChoiceToThePositions) {
  const struct {
    std::u16string_view text;
    int maxLines;
    int splitIndex;
  } cases[] = {
      {u"word", 5, 0},      {u"-ab cd", 5, 0},   {u"ab cd-", 5, 0},   {u"ab - cd", 5, 3},
      {u"a bb cccc", 2, 5}, {u"aa b cc", 2, 3},  {u"aa b(c", 2, 3},   {u"a-bb c", 2, 2},
      {u"aa b(cc", 2, 5},   {u"a b c d", 5, -4}, {u"a b c d", 3, -3}, {u"a|b|c|d e", 2, -4},
  };
  for (const auto& [text, maxLines, splitIndex] : cases) {
    MeasuredMap map;
    map.StackPointLabels(maxLines);
    EXPECT_EQ(LabelObject(map.MeasurePointLabel(text), 1).splitIndex, splitIndex) << ToUtf8(text);
  }
}

TEST(LabelSplit, GivesCurvedTextTwoLinesAtMost) {
  // The straight label may take a line for each of its three words, hence -3; the curved one gets
  // a single split at 6, the blank in the middle.
  for (const auto& [code, splitIndex] :
       {std::pair{LinePlacementCode::CurvedBeside, 6}, {LinePlacementCode::Straight, -3}}) {
    MeasuredMap map;
    map.lineClass().Stack();
    map.lineClass()->SetPlacementCode(code);
    map.AddLine({{50, 50}, {400, 50}}, u"aa bb ccccc");
    EXPECT_EQ(LabelObject(map.Measure(), 1).splitIndex, splitIndex);
  }
}

// The lowest bit of the mask is the first separator: in "a b-c(d|e", 0b0010 breaks at the hyphen
// alone and 0b1001 at the blank and the bar, even with splId 0. With splId 1 and no mask the text
// breaks at its one separator. At a break a blank or a bar disappears, a hyphen ends its line and
// a parenthesis begins the next. In "a||b c" the empty middle line has no slot.
TEST(PositionBreaks, GiveTheSameLinesAndSlots) {
  const struct {
    std::u16string_view text;
    int8_t splId;
    uint64_t mask;
    std::string lines;
    std::string slots;
  } cases[] = {
      {u"ab cd", 0, 0, "ab cd", "ab_cd"},
      {u"ab cd", 1, 0, "ab/cd", "ab/cd"},
      {u"ab-cd", 1, 0, "ab-/cd", "ab-/cd"},
      {u"ab(cd", 1, 0, "ab/(cd", "ab/(cd"},
      {u"ab|cd", 1, 0, "ab/cd", "ab/cd"},
      {u"a b-c(d|e", 1, 0b1111, "a/b-/c/(d/e", "a/b-/c/(d/e"},
      {u"a b-c(d|e", 1, 0b0010, "a b-/c(d|e", "a_b-/c(d|e"},
      {u"a b-c(d|e", 0, 0b1001, "a/b-c(d/e", "a/b-c(d/e"},
      {u"a||b c", 1, 0b011, "a//b c", "a/b_c"},
  };
  for (const auto& [text, splId, mask, lines, slots] : cases) {
    MeasuredMap map;
    map.StackPointLabels(5);
    Eng& eng = map.MeasurePointLabel(text);
    const int ipos = AddPosition(eng, splId, mask);
    EXPECT_EQ(Lines(map, ipos), lines);
    EXPECT_EQ(SlotPicture(eng, ipos), slots);
  }
}

TEST(PositionBreaks, BelongToTheirPositionAlone) {
  MeasuredMap map;
  map.StackPointLabels(5);
  Eng& eng = map.MeasurePointLabel(u"a bb ccc dddd");
  const int early = AddPosition(eng, 1, 0b011);
  const int late = AddPosition(eng, 1, 0b100);

  // A blank vanishes at a break and keeps its slot elsewhere. Before cell 6 the early position has
  // three slots, so the corners start at 3 * 4 = 12; the late one has two blanks more, and 5 * 4 =
  // 20.
  EXPECT_THAT(GetLabelCharSlot(eng, 1, early, 6), FieldsAre(6, 5, 12, true, SeparatorType::None, WordStart::Line));
  EXPECT_THAT(GetLabelCharSlot(eng, 1, late, 6), FieldsAre(6, 5, 20, true, SeparatorType::None, WordStart::Word));
  EXPECT_TRUE(IsCharHiddenAtPosition(eng, 1, early, 5));
  EXPECT_FALSE(IsCharHiddenAtPosition(eng, 1, late, 5));
  EXPECT_THAT(ShortestPositionPartLength(eng, 1, early), FieldsAre(1, 8, 3));
  EXPECT_EQ(LongestPositionPartLength(eng, 1, late), 8);

  EXPECT_EQ(map.Characters(GetFirstLineCharRange(eng, 1, late)), u"a bb ccc");
  // The second line means the last one, not "bb". Without a position, the first and the last of
  // all four words are given.
  EXPECT_EQ(map.Characters(GetSecondLineCharRange(eng, 1, early)), u"ccc dddd");
  EXPECT_EQ(map.Characters(GetFirstLineCharRange(eng, 1)), u"a");
  EXPECT_EQ(map.Characters(GetSecondLineCharRange(eng, 1)), u"dddd");
}

TEST(PositionBreaks, EndWithTheSixtyFourthSeparator) {
  std::u16string text = u"a";
  for (int word = 0; word < 66; ++word) text += u"|b";
  MeasuredMap map;
  map.StackPointLabels(5);
  Eng& eng = map.MeasurePointLabel(text);
  const int ipos = AddPosition(eng, 1, ~uint64_t{0});

  EXPECT_EQ(map.Characters(GetPositionPartCharRange(eng, 1, ipos, 65).value()), u"b|b|b");
  EXPECT_FALSE(GetPositionPartCharRange(eng, 1, ipos, 66));
  const std::vector<TextSpan> lines = GetPositionPartCharRanges(eng, 1, ipos);
  ASSERT_EQ(lines.size(), 65u);
  EXPECT_EQ(map.Characters(lines[1]), u"b");
  EXPECT_EQ(map.Characters(lines.back()), u"b|b|b");
  EXPECT_THAT(SlotPicture(eng, ipos), testing::EndsWith("/b/b|b|b"));
  // The lengths take in 50 lines only, so the last line, with its 5 characters, does not count as
  // the longest.
  EXPECT_THAT(ShortestPositionPartLength(eng, 1, ipos), FieldsAre(1, 1, 50));
}

// A tab and a control character separate words too. The blanks at 3 and 5 start no word
// themselves, and a word ends before a blank or at the last cell, 7.
TEST(StreetWords, AreSeparatedByEveryKindOfBlank) {
  MeasuredMap map;
  const Eng& eng = map.MeasurePointLabel(u"ab\tc\u0001de");
  std::vector<WordStart> starts;
  for (const int cell : {1, 2, 3, 4, 6}) starts.push_back(ScanLabelCharWord(eng, cell, 1).wordStart);

  using enum WordStart;
  EXPECT_THAT(starts, ElementsAre(Line, None, None, Word, Word));
  EXPECT_FALSE(ScanLabelCharWord(eng, 5, 1).drawn);
  EXPECT_EQ(LabelWordLength(eng, 1, 7), 2);
  EXPECT_EQ(LabelWordLength(eng, 6, 7), 2);
}

}  // namespace
}  // namespace pondra

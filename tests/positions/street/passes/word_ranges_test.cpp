/*
 * Narrows a label's text to a run of its words, and numbers pairs of labels as linked. Both work
 * on stored labels, so point labels that have been measured are enough here. A narrowed range
 * shows in the characters read back, a link in the number that a label has gathered from the
 * shared counter.
 */
#include "positions/street/passes/word_ranges.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/labels/label_marks.h"
#include "engine/labels/label_pairs.h"
#include "engine/records/connection_state.h"
#include "engine/store/label_store.h"
#include "positions/street/passes/linked_pairs.h"
#include "support/test_map.h"

namespace pondra {
namespace {

constexpr int c_label = 1;

/// Measured labels of points, numbered from 1 in the order of `texts`.
class PointLabels {
 public:
  explicit PointLabels(const std::vector<std::u16string_view>& texts) {
    double x = 50.0;
    for (const std::u16string_view text : texts) m_map.AddPoint({x += 100.0, 50.0}, text);
    m_map.RunThrough(ProcessNumber::LabelDimensions);
  }

  Eng& eng() { return m_map.eng(); }

  // Both ends of the span belong to the text, so a word of one character has its first cell equal
  // to its last.
  std::u16string Text(int ilab = c_label) {
    const TextSpan span = GetLabelCharRange(eng(), ilab);
    std::u16string text;
    for (int cell = span.first; cell <= span.last; ++cell) text += LabelChar(eng(), cell);
    return text;
  }

 private:
  TestMap m_map;
};

TEST(WordRanges, NarrowTheTextToItsWordsBetweenSpaces) {
  struct Case {
    std::u16string_view text;
    int first;
    int last;
    std::u16string_view selected;
  };
  const Case cases[] = {
      {u"Elm Oak Ash", 1, 1, u"Elm"},
      {u"Elm Oak Ash", 2, 3, u"Oak Ash"},
      {u"E  O", 2, 2, u"O"},                 // Two spaces make one break.
      {u"Elm Oak", 2, 3, u"Oak"},            // The text has no third word: its end stays.
      {u"Rue 9 Mai", 2, 2, u"9"},            // A word of one character.
      {u"Elm\tOak Ash", 1, 1, u"Elm\tOak"},  // Only a space ends a word.
      {u"Elm Oak", 3, 4, u"Elm Oak"},
  };
  for (const Case& test : cases) {
    PointLabels labels({test.text});
    SelectNthWordRange(labels.eng(), c_label, test.first, test.last);
    EXPECT_EQ(labels.Text(), test.selected) << test.first << ".." << test.last;
    // A range wholly past the last word, such as 3..4 of two words, leaves the text whole and,
    // unlike a start at 0, sets no mark.
    EXPECT_EQ(GetLabelMark(labels.eng(), c_label), 0);
  }
}

// Words are numbered from 1, so a range that starts at 0 selects nothing: the label gets the drop
// mark and its span stays.
TEST(WordRanges, APieceWithoutWordsIsMarkedAndKeepsItsText) {
  PointLabels labels({u"Elm Oak"});
  SelectNthWordRange(labels.eng(), c_label, 0, 5);
  EXPECT_EQ(labels.Text(), u"Elm Oak");
  EXPECT_EQ(GetLabelMark(labels.eng(), c_label), c_dropMark);
}

TEST(WordRanges, TheLargestWordCountIsKeptOnceFound) {
  PointLabels labels({u"Elm Oak Ash"});
  EXPECT_EQ(CacheMaxLabelWordCount(labels.eng(), c_label), 3);
  // The text is one word from here on, but the count of 3 found before is kept.
  SelectNthWordRange(labels.eng(), c_label, 1, 1);
  EXPECT_EQ(CacheMaxLabelWordCount(labels.eng(), c_label), 3);
}

TEST(LinkedPairs, GetNumbersInTurnAndAddThemToTheirLinks) {
  PointLabels labels({u"Elm", u"Oak", u"Ash"});
  Eng& eng = labels.eng();
  eng.connectionState().linkCounter = 10;
  LinkLabelPair(eng, 1, 2);
  // Label 2 is in both pairs, so it holds 11 + 12 = 23, which is the number of neither pair.
  LinkLabelPair(eng, 2, 3);
  EXPECT_EQ(GetLabelLinkNumber(eng, 1), 11);
  EXPECT_EQ(GetLabelLinkNumber(eng, 2), 11 + 12);
  EXPECT_EQ(GetLabelLinkNumber(eng, 3), 12);
  EXPECT_EQ(eng.connectionState().linkCounter, 12);
}

TEST(LinkedPairs, ByKindWrapTheNumberByTheLabelCountOnceOrTwice) {
  PointLabels labels({u"Elm", u"Oak", u"Ash"});
  Eng& eng = labels.eng();
  eng.connectionState().linkCounter = 10;
  LinkLabelPairByKind(eng, 1, 2, 1);
  // With three labels and the counter now at 12, kind 2 gives -(2 * 3 + 12) = -18. Label 1 already
  // has -14 from kind 1 and ends at -32.
  LinkLabelPairByKind(eng, 3, 1, 2);
  EXPECT_EQ(GetLabelLinkNumber(eng, 2), -(3 + 11));
  EXPECT_EQ(GetLabelLinkNumber(eng, 3), -(2 * 3 + 12));
  EXPECT_EQ(GetLabelLinkNumber(eng, 1), -(3 + 11) - (2 * 3 + 12));
}

}  // namespace
}  // namespace pondra

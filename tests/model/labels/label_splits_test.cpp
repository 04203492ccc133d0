/*
 * Searches for the ways to break a label's text into lines and checks how the results are
 * numbered, limited and kept for reuse. A label is registered first, then BuildLabelSplits fills
 * the engine's list of splits, in which a mask says which optional breaks are taken. A search may
 * be kept for its text, and a kept one must give the same masks as a new one.
 */
#include "model/labels/label_splits.h"

#include "engine/run/run_state.h"
#include "model/labels/label_fixture.h"
#include "model/labels/split_candidates.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pondra {
namespace {

class LabelSplits : public LabelFixture {
 protected:
  /// The masks of the splits that a search for a label of `text` leaves.
  std::vector<uint64_t> SplitMasksOf(std::u16string_view text) {
    RawLabel label = MakeLabel(text);
    Register(label);
    BuildLabelSplits(label);
    // The masks are copied out because the engine's list is filled anew for the next label.
    std::vector<uint64_t> masks;
    for (const SplitRecord& split : eng.splitCandidates().m_labelSplits) masks.push_back(split.mask);
    return masks;
  }
};

TEST_F(LabelSplits, NumberTheOptionalBreaksAlone) {
  stacking.maxCharsPerLine = 4;
  RawLabel label = MakeLabel(u"aaaa\u0001bbbb cccc");
  Register(label);
  EXPECT_THAT(BuildLabelSplits(label), testing::FieldsAre(0, 0));
  // The forced break takes no bit, so the space, though the second separator, is bit 0. It has to
  // be used to keep to 4 characters a line.
  EXPECT_EQ(eng.splitCandidates().m_labelSplits[0].mask, 1u);
}

TEST_F(LabelSplits, SearchOnlyTheFirstSixtyFourSeparators) {
  stacking.maxLines = 100;
  stacking.maxCharsPerLine = 4;
  std::u16string text = u"aaaa\u0001aaaa";
  // With the forced break these make 71 separators. The first 64 hold 63 optional ones, bits 0 to
  // 62, so bit 63 stays clear even though lines of 4 would need a break at every space.
  for (int word = 0; word < 70; ++word) text += u" aaaa";
  RawLabel label = MakeLabel(text);
  Register(label);
  BuildLabelSplits(label);
  for (const SplitRecord& split : eng.splitCandidates().m_labelSplits) EXPECT_EQ(split.mask >> 63, 0u);
}

TEST_F(LabelSplits, ALabelLikeTheLastGetsTheSplitsOfItsOwnSearch) {
  stacking.maxCharsPerLine = 9;
  const std::u16string_view wide = u"aa bb cc dd ee ff gg hh ii jj kk";  // more breaks than are all tried
  const std::u16string_view narrow = u"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj";
  const std::vector<uint64_t> first = SplitMasksOf(wide);
  ASSERT_FALSE(first.empty());
  const std::vector<uint64_t> other = SplitMasksOf(narrow);
  EXPECT_NE(other, first);
  // Another text was searched in between, so the splits handed back here must be found by the text
  // and not by what came last.
  EXPECT_EQ(SplitMasksOf(wide), first);
  EXPECT_EQ(SplitMasksOf(narrow), other);
}

TEST_F(LabelSplits, KeepTheSplitsOfEachTextAsMoreTextsComeAndGo) {
  stacking.maxCharsPerLine = 9;
  // One text more than the searches that are kept, each with breaks of its own.
  std::vector<std::u16string> texts;
  std::vector<std::vector<uint64_t>> first;
  for (int word = 1; word <= SplitCandidates::c_keptSearches + 1; ++word) {
    // The texts differ in the length of their first word, so the same ten breaks stand at other
    // characters.
    std::u16string text = std::u16string(static_cast<size_t>(word), u'a') + u" bb cc dd ee ff gg hh ii jj kk";
    first.push_back(SplitMasksOf(text));
    texts.push_back(std::move(text));
  }
  for (int round = 0; round < 2; ++round) {
    for (size_t text = 0; text < texts.size(); ++text) EXPECT_EQ(SplitMasksOf(texts[text]), first[text]) << text;
    // Running back repeats the last text at once and reaches the first after the longest wait, so
    // texts return after both short and long gaps. Comparing before the decrement lets the
    // unsigned index reach 0 and stop.
    for (size_t text = texts.size(); text-- > 0;) EXPECT_EQ(SplitMasksOf(texts[text]), first[text]) << text;
  }
}

TEST_F(LabelSplits, APlainRunKeepsOnlyTheSearchesOfTextsOfVeryManyBreaks) {
  stacking.maxLines = 100;
  stacking.maxCharsPerLine = 9;
  eng.runState().m_plain = true;
  // 17 words have 16 breaks and 18 words have 17, so a plain run keeps the search from 17 breaks
  // on.
  for (const auto& [words, kept] : {std::pair{17, false}, std::pair{18, true}}) {
    std::u16string text = u"aa";
    for (int word = 1; word < words; ++word) text += u" aa";  // a break before every word but the first
    // Emptied first, so that the size below counts the search of this text alone.
    eng.splitCandidates().m_searches.Clear();
    const std::vector<uint64_t> first = SplitMasksOf(text);
    EXPECT_EQ(eng.splitCandidates().m_searches.size(), kept ? 1u : 0u) << words;
    EXPECT_EQ(SplitMasksOf(text), first) << words;
  }
}

}  // namespace
}  // namespace pondra

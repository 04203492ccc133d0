#include "model/labels/label_splits.h"

#include "model/labels/label_fixture.h"
#include "model/labels/split_candidates.h"

#include <string_view>
#include <vector>

namespace pondra {
namespace {

using LabelSplits = LabelFixture;

TEST_F(LabelSplits, NumberTheOptionalBreaksAlone) {
  stacking.maxCharsPerLine = 4;
  RawLabel label = MakeLabel(u"aaaa\u0001bbbb cccc");
  Register(label);
  EXPECT_THAT(BuildLabelSplits(label), testing::FieldsAre(0, 0));
  EXPECT_EQ(eng.splitCandidates().m_labelSplits[0].mask, 1u);
}

TEST_F(LabelSplits, SearchOnlyTheFirstSixtyFourSeparators) {
  stacking.maxLines = 100;
  stacking.maxCharsPerLine = 4;
  std::u16string text = u"aaaa\u0001aaaa";
  for (int word = 0; word < 70; ++word) text += u" aaaa";
  RawLabel label = MakeLabel(text);
  Register(label);
  BuildLabelSplits(label);
  for (const SplitRecord& split : eng.splitCandidates().m_labelSplits) EXPECT_EQ(split.mask >> 63, 0u);
}

TEST_F(LabelSplits, ALabelLikeTheLastGetsTheSplitsOfItsOwnSearch) {
  stacking.maxCharsPerLine = 9;
  const auto splitsOf = [&](std::u16string_view text) {
    RawLabel label = MakeLabel(text);
    Register(label);
    BuildLabelSplits(label);
    std::vector<uint64_t> masks;
    for (const SplitRecord& split : eng.splitCandidates().m_labelSplits) masks.push_back(split.mask);
    return masks;
  };
  const std::u16string_view wide = u"aa bb cc dd ee ff gg hh ii jj kk";  // more breaks than are all tried
  const std::u16string_view narrow = u"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj";
  const std::vector<uint64_t> first = splitsOf(wide);
  ASSERT_FALSE(first.empty());
  const std::vector<uint64_t> other = splitsOf(narrow);
  EXPECT_NE(other, first);
  EXPECT_EQ(splitsOf(wide), first);
  EXPECT_EQ(splitsOf(narrow), other);
}

}  // namespace
}  // namespace pondra

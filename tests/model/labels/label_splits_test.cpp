#include "model/labels/label_splits.h"

#include "model/labels/label_fixture.h"
#include "model/labels/split_candidates.h"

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

}  // namespace
}  // namespace pondra

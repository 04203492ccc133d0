/*
 * Counts words between runs of spaces and tabs: doubled and trailing blanks add no word, and a
 * text of three spaces has none.
 */
#include "text/measure/characters/character_slots.h"

#include "support/layout_fixture.h"

namespace pondra {
namespace {

using CharacterSlots = LayoutFixture;

TEST_F(CharacterSlots, CountWordsBetweenBlanksOfAnyKind) {
  map.AddPoint({50, 50}, u"   ");
  MeasurePointLabel(u"A  B\tcd ");
  EXPECT_THAT(FindLabelWords(eng, map.LabelNumber(u"A  B\tcd ")), testing::FieldsAre(3, 5));
  EXPECT_EQ(LabelWordCount(eng, map.LabelNumber(u"   ")), 0);
}

}  // namespace
}  // namespace pondra

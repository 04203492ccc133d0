/*
 * Checks how the stored text of a label is replaced by shorter forms picked by level, with level 0
 * as the full text. A test gives the street class a dictionary and a mode, measures some streets,
 * then asks for levels and reads the stored text back. The forms in use sit in eng.abbreviation(),
 * which all labels share, so turning to another label replaces them.
 */
#include "text/abbreviation/abbreviation_state.h"

#include <gmock/gmock.h>

#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/position_accessors.h"
#include "support/stored_text.h"
#include "support/test_map.h"
#include "text/abbreviation/abbreviation_room.h"
#include "text/abbreviation/kept_label_forms.h"
#include "text/abbreviation/label_text_guards.h"

namespace pondra {
namespace {

using enum PondraEngine::DictionaryRecordType;
using testing::ElementsAre;

class AbbreviationLevel : public testing::Test {
 protected:
  // Call this before MeasureStreets, because that run already gives the labels room for their
  // forms.
  void UseDictionary(AbbreviationMode mode, const std::vector<TestMap::Abbreviation>& records) {
    map.streetClass()->SetAbbreviation(mode);
    map.streetClass()->SetDictionaryIndex(map.AddDictionary(u"streets", records));
  }

  void MeasureStreets(std::initializer_list<std::u16string_view> texts) {
    double y = 0;
    for (const std::u16string_view text : texts) {
      y += 50;
      map.AddStreet({{10, y}, {400, y}}, text);
    }
    map.RunThrough(ProcessNumber::LabelDimensions);
  }

  /// Also checks that the label is measured as it stands.
  std::string TextAt(int ilab, int level, Hyphenation mode = Hyphenation::Off) {
    RebuildLabelAbbreviation(eng, ilab, level, mode);
    // With a font of fixed width the right width is the character count times that width, so a
    // measure left over from the form before would show.
    EXPECT_NEAR(LabelDim(eng, ilab, DimX::TextWidth), GetLabelCharRange(eng, ilab).length() * test_font::c_width, 1e-9);
    return StoredText(eng, ilab);
  }

  // The map has to be declared before eng, which refers into it and is initialised second.
  TestMap map;
  Eng& eng = map.eng();
};

TEST_F(AbbreviationLevel, RunsThroughTheDictionaryFormsAndThenTheFurtherOnes) {
  UseDictionary(AbbreviationMode::Truncation, {{u"Street", u"Str", Tran}});
  MeasureStreets({u"Elm Street", u"Mall"});
  const int elm = map.LabelNumber(u"Elm Street");
  const int mall = map.LabelNumber(u"Mall");

  std::vector<std::string> texts;
  // Level 1 is the dictionary's form and levels 2 and 3 shorten it further, so level 4 is past the
  // last and gives the full text. The mixed order shows that a form does not depend on the level
  // asked for before.
  for (const int level : {3, 1, 4, 2, 0}) texts.push_back(TextAt(elm, level));
  EXPECT_THAT(texts, ElementsAre("Elm S.", "Elm Str", "Elm Street", "Elm St.", "Elm Street"));
  EXPECT_THAT(eng.abbreviation().g_abbLevels, testing::FieldsAre(1, 2, 0));
  // No dictionary word matches Mall, so the count is 0, yet level 2 still gives a form made by
  // leaving out letters.
  EXPECT_EQ(CountLabelAbbreviationLevels(eng, mall), 0);
  EXPECT_EQ(TextAt(mall, 2), "Ml.");

  // A level means the same form when its label was left abbreviated.
  RebuildLabelWords(eng, elm);
  EXPECT_EQ(TextAt(mall, 1), "Mll.");
}

TEST_F(AbbreviationLevel, ALabelComingBackHasTheFormsItWasBuiltWith) {
  UseDictionary(AbbreviationMode::Truncation, {{u"strasse", u"str. stras strass", Tran}});
  MeasureStreets({u"Nord Hauptstrasse", u"Mall"});
  const int street = map.LabelNumber(u"Nord Hauptstrasse");
  const int mall = map.LabelNumber(u"Mall");

  // The comma makes the rebuild run first, so the highest level read belongs to this street and
  // not to a label handled earlier.
  const int highest = (RebuildLabelWords(eng, street), eng.abbreviation().g_abbLevels.Highest());
  ASSERT_GT(highest, 5);
  // This is a copy, since the rebuilds below overwrite the engine's own list.
  const std::vector<int32_t> hyphenPoints = eng.abbreviation().g_hyphenPointByLevel;
  std::vector<std::string> built;
  for (int level = 0; level <= highest; ++level) built.push_back(TextAt(street, level, Hyphenation::On));

  // Back from another label, the forms are asked for from the last one down.
  RebuildLabelWords(eng, mall);
  RebuildLabelWords(eng, street);
  EXPECT_EQ(eng.abbreviation().g_abbLevels.Highest(), highest);
  EXPECT_EQ(eng.abbreviation().g_hyphenPointByLevel, hyphenPoints);
  std::vector<std::string> again(built.size());
  for (int level = highest; level >= 0; --level) again[level] = TextAt(street, level, Hyphenation::On);
  EXPECT_EQ(again, built);
  EXPECT_EQ(TextAt(street, highest + 1), "Nord Hauptstrasse");
  // The two entries are the street and Mall.
  EXPECT_EQ(eng.abbreviation().keptForms->size(), 2u);

  // A plain run keeps none and builds the same forms each time it comes back.
  eng.abbreviation().Reset();
  eng.runState().m_plain = true;
  // Taking turns makes each call a change of label, so neither label can live on forms that are
  // still in place.
  for (const int label : {mall, street, mall, street}) RebuildLabelWords(eng, label);
  for (int level = 0; level <= highest; ++level) EXPECT_EQ(TextAt(street, level, Hyphenation::On), built[level]);
  EXPECT_TRUE(!eng.abbreviation().keptForms || eng.abbreviation().keptForms->empty());
}

TEST_F(AbbreviationLevel, NoFormLeavesItsRoomOrEmptiesTheLabel) {
  UseDictionary(AbbreviationMode::Dictionary, {{u"Rd", u"Roadway", Tran}, {u"Way", u"", Tran}});
  MeasureStreets({u"Elm Rd", u"Way"});
  const int elm = map.LabelNumber(u"Elm Rd");
  const int way = map.LabelNumber(u"Way");
  // Elm Roadway has 11 characters but the room holds 6, the length of Elm Rd, so the stored form
  // is cut off. GetAbbreviatedLabelText below is not bound by the room and returns it whole.
  EXPECT_EQ(TextAt(elm, 1), "Elm Ro");
  // Way has an empty replacement, which would leave nothing of a label of one word, so the full
  // text stays.
  EXPECT_EQ(TextAt(way, 1), "Way");
  EXPECT_EQ(TextAt(elm, 0), "Elm Rd");
  EXPECT_EQ(GetAbbreviatedLabelText(eng, elm).text, u"Elm Roadway");
  EXPECT_EQ(GetAbbreviatedLabelText(eng, way).text, u"Way");
}

TEST_F(AbbreviationLevel, AHyphenGoesInOnlyWhereItFits) {
  UseDictionary(AbbreviationMode::Dictionary, {{u"strasse", u"str. stras strass", Tran}});
  MeasureStreets({u"Am Hauptstrasse"});

  EXPECT_EQ(TextAt(1, 1), "Am Hauptstr.");
  // The hyphen and its blank add two characters, and the full text sets the limit at 15. Level 1
  // grows to 14 and level 2 to exactly 15, but level 3 would need 16 and level 0 would need 17, so
  // these two stay unhyphenated.
  EXPECT_EQ(TextAt(1, 1, Hyphenation::On), "Am Haupt- str.");
  EXPECT_EQ(TextAt(1, 2, Hyphenation::On), "Am Haupt- stras");
  EXPECT_EQ(TextAt(1, 3, Hyphenation::On), "Am Hauptstrass");
  EXPECT_EQ(TextAt(1, 0, Hyphenation::On), "Am Hauptstrasse");
  // The four entries are levels 0 to 3. Each point is 8, the length of Am Haupt, even where the
  // hyphen does not fit.
  EXPECT_THAT(eng.abbreviation().g_hyphenPointByLevel, ElementsAre(8, 8, 8, 8));

  // The hyphen splits the compound, so the words counted are Am, Haupt- and its ending.
  EXPECT_EQ(GetMaxLabelWordCount(eng, 1), 3);
  EXPECT_EQ(StoredText(eng, 1), "Am Hauptstrasse");
}

TEST_F(AbbreviationLevel, OnlyTheFirstFiftyFormsAreHyphenated) {
  UseDictionary(AbbreviationMode::Dictionary, {{u"gade", u"a b c d e f g", Tran}});
  MeasureStreets({u"Ved Nygade Algade"});
  RebuildLabelWords(eng, 1);

  // The full text is the first of the fifty.
  const std::vector<int32_t>& points = eng.abbreviation().g_hyphenPointByLevel;
  // Each of the two compounds keeps gade or takes one of seven letters, and 8 times 8 gives 64
  // forms.
  ASSERT_EQ(points.size(), 64u);
  // The point lies in the last word: six characters for Ved Ny, one for the letter that replaces
  // gade and three for the blank and Al.
  EXPECT_EQ(points[49], 10);
  EXPECT_EQ(points[50], 0);
}

TEST_F(AbbreviationLevel, OnlyTextsThatMayBeAbbreviatedGetRoom) {
  UseDictionary(AbbreviationMode::Truncation, {});
  map.AddPoint({5, 5}, u"Oslo\uFFFD");
  MeasureStreets({u"Broad", u" "});
  const int point = map.LabelNumber(u"Oslo\uFFFD");

  // The point's text takes its own 5 characters, Broad has a room of 14 and the blank text adds
  // nothing.
  EXPECT_EQ(eng.labelStore().m_numLabChars, 5 + 14);
  EXPECT_EQ(TextAt(map.LabelNumber(u"Broad"), 2), "Brd.");
  EXPECT_EQ(TextAt(point, 2), "Oslo\uFFFD");
}

TEST_F(AbbreviationLevel, RoomCanBeMadeAtTheEndOfTheStore) {
  UseDictionary(AbbreviationMode::Truncation, {});
  MeasureStreets({u"Broad", u"Mall"});
  const int broad = map.LabelNumber(u"Broad");
  const int mall = map.LabelNumber(u"Mall");
  const int32_t used = eng.labelStore().m_numLabChars;
  // The run has already made room once, so this call adds a second set behind it, 14 characters
  // for Broad and 12 for Mall.
  PrepareAbbreviationRoom(eng);
  EXPECT_EQ(eng.labelStore().m_numLabChars, used + 14 + 12);
  EXPECT_EQ(TextAt(broad, 2), "Brd.");
  EXPECT_EQ(TextAt(mall, 2), "Ml.");
  EXPECT_EQ(TextAt(broad, 0), "Broad");

  // An error that is already set makes the call give up abbreviation: afterwards the error is
  // cleared and the label no longer counts as abbreviable.
  SetEngineErrorCode(eng, 5);
  PrepareAbbreviationRoom(eng);
  EXPECT_FALSE(IsEngineErrorSet(eng));
  EXPECT_FALSE(IsLabelAbbreviable(eng, broad));
}

TEST_F(AbbreviationLevel, AFreezeHoldsTheTextToItsEnd) {
  UseDictionary(AbbreviationMode::Truncation, {});
  MeasureStreets({u"Broad"});
  {
    const AbbreviationFreeze freeze(eng, 1);
    RebuildLabelAbbreviation(eng, 1, 2);
    // Inside the freeze this reset has no effect. Broad comes back when the freeze is destroyed at
    // the closing brace.
    ResetLabelText(eng, 1);
    EXPECT_EQ(StoredText(eng, 1), "Brd.");
  }
  EXPECT_EQ(StoredText(eng, 1), "Broad");
}

TEST_F(AbbreviationLevel, StreetsKeepTheFormOfTheirChosenPosition) {
  UseDictionary(AbbreviationMode::Dictionary, {{u"Street", u"St", Tran}});
  MeasureStreets({u"Elm Street", u"Oak Street", u"Ash Street"});
  const int elm = map.LabelNumber(u"Elm Street");
  const int oak = map.LabelNumber(u"Oak Street");
  const int ash = map.LabelNumber(u"Ash Street");
  for (const int ilab : {elm, oak, ash}) LabelObject(eng, ilab).AddTrialPosition().layout.Edit().abbId = 1;
  // Ash is left without a chosen position, so it keeps its full text although its trial position
  // asks for form 1 as well.
  for (const int ilab : {elm, oak}) SetChosenPosition(eng, ilab, 1);

  ApplyPositionAbbreviations(eng);
  for (const int ilab : {elm, oak}) EXPECT_EQ(SetLabelTextForPosition(eng, ilab, 1), 0);
  EXPECT_EQ(StoredText(eng, elm), "Elm St");
  EXPECT_EQ(StoredText(eng, oak), "Oak St");
  EXPECT_EQ(StoredText(eng, ash), "Ash Street");
}

}  // namespace
}  // namespace pondra

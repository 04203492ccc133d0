/*
 * Checks how a label text becomes a list of shorter forms, first through dictionary records and
 * then by leaving out letters. The fixture loads records into a dictionary, points the line class
 * at it and reads the forms back as UTF-8. Key and Tran records add alternatives to the list,
 * while End records rewrite the text itself. The order of the forms matters and is compared too.
 */
#include "text/abbreviation/word_abbreviation.h"

#include <gmock/gmock.h>

#include "pondra/utf.h"
#include "support/log_capture.h"
#include "support/test_map.h"
#include "text/abbreviation/further_forms.h"
#include "text/abbreviation/word_case.h"

namespace pondra {
namespace {

using enum PondraEngine::DictionaryRecordType;
using testing::ElementsAre;
using testing::IsEmpty;
using Texts = std::vector<std::string>;

class WordAbbreviation : public testing::Test {
 protected:
  // The mode is set here so that a test only has to load records. A test that needs another mode
  // sets it itself.
  WordAbbreviation() { properties.SetAbbreviation(AbbreviationMode::Dictionary); }

  void Load(const std::vector<TestMap::Abbreviation>& records) {
    properties.SetDictionaryIndex(map.AddDictionary(u"streets", records));
  }

  DictionaryForms Abbreviate(std::u16string_view text) {
    return ComputeLabelAbbreviations(map.eng(), properties, text);
  }

  Texts Forms(std::u16string_view text) {
    Texts texts;
    for (const WordForm& form : Abbreviate(text).abbreviated) texts.push_back(ToUtf8(form.text));
    return texts;
  }

  std::string Rewritten(std::u16string_view text) {
    return ToUtf8(AbbreviateForLabelClass(map.eng(), properties, text));
  }

  TestMap map;
  // These are the line class's own properties, so a line added to the map is rewritten with the
  // same dictionary as the texts passed in directly.
  LabelPlacementProperties& properties = map.lineClass().properties();
};

TEST_F(WordAbbreviation, CombinesTheAlternativesOfEveryKeyword) {
  Load({{u"Saint", u"St", Key},
        {u"Saint Louis", u"\"St L\"", Key},
        {u"Street", u"St Str", Tran},
        {u"Way", u"", Tran},
        {u"Square", u"SQ.", Tran}});
  // The hyphen now parts words, which lets Saint match in Saint-Ives. It stays in the result.
  map.lineClass().Stack().AddSeparator(u'-', {});

  // Saint has two choices and Street three, so 2 times 3 less the full text gives five forms, the
  // last keyword changing fastest. Saint is left alone where it ends the text or where only Street
  // follows. SQ. becomes Sq. or sq. after the word it replaces, but with two keywords matched, as
  // in saint john square, it keeps the record's spelling.
  const std::pair<std::u16string_view, Texts> cases[] = {
      {u"Saint John Street", {"Saint John St", "Saint John Str", "St John Street", "St John St", "St John Str"}},
      {u"Street Market", {}},
      {u"All Saint", {}},
      {u"Street", {"St", "Str"}},
      {u"Saint Street", {"Saint St", "Saint Str"}},
      {u"saint louis Park", {"St L Park"}},
      {u"  Saint-Ives,  Park ", {"St-Ives, Park"}},
      {u"Elm Way", {"Elm"}},
      {u"Red Square", {"Red Sq."}},
      {u"red square", {"red sq."}},
      {u"ELM STREET", {"ELM ST", "ELM STR"}},
      {u"saint john square", {"saint john SQ.", "St john square", "St john SQ."}},
      {u" - ", {}},
  };
  for (const auto& [text, forms] : cases) EXPECT_EQ(Forms(text), forms) << ToUtf8(text);
}

TEST_F(WordAbbreviation, AKeywordOfSeveralWordsTakesThemFromTheirOwnMatches) {
  Load({{u"High Street", u"HS", Key}, {u"Street", u"St", Tran}});
  // High Street claims both words, so Street's own record adds no Old High St. Of the three marks
  // only the one for High is set, where the keyword begins.
  EXPECT_THAT(Forms(u"Old High Street"), ElementsAre("Old HS"));
  EXPECT_THAT(Abbreviate(u"Old High Street").matchedWords, ElementsAre(false, true, false));
}

TEST_F(WordAbbreviation, GermanicKeywordsEndCompoundWords) {
  Load({{u"asse", u"a.", Tran}, {u"Strasse", u"Str.", Tran}, {u"Sankt", u"St.", Key}});
  // Both asse and Strasse end this word, and the longer one wins.
  EXPECT_THAT(Forms(u"Hauptstrasse"), ElementsAre("Hauptstr."));
  EXPECT_THAT(Forms(u"HAUPTSTRASSE Nord"), ElementsAre("HAUPTSTR. Nord"));
  // A compound needs letters before its keyword, which leaves only asse: Str and a. make Stra.,
  // and the record for the whole word is not used.
  EXPECT_THAT(Forms(u"Strasse"), ElementsAre("Stra."));
  EXPECT_THAT(Forms(u"Hauptstrasse Ringstrasse"), ElementsAre("Hauptstrasse Ringstr."));
  // With two keywords matched the record's spelling stays, so Str. keeps its capital inside the
  // compound.
  EXPECT_THAT(Forms(u"Sankt Annastrasse"), ElementsAre("St. Annastrasse", "Sankt AnnaStr.", "St. AnnaStr."));

  const DictionaryForms forms = Abbreviate(u"Am Hauptstrasse");
  // The point counts the characters of Am Haupt. It is the same in both forms because the text
  // changes only after it.
  EXPECT_EQ(forms.whole.hyphenPoint, 8);
  EXPECT_EQ(forms.abbreviated.at(0).hyphenPoint, 8);
}

TEST_F(WordAbbreviation, ManyMatchesEndWithTheShortestForm) {
  Load({{u"North", u"No N", Key}});
  std::u16string text;
  std::string shortest;
  for (int word = 0; word < 30; ++word) {
    text += u"North ";
    shortest += "N ";
  }
  const Texts forms = Forms(text + u"End");
  // Thirty words with three choices each would give 3 to the power of 30 forms, so the list is cut
  // short, and the form with the shortest choice everywhere is put last.
  ASSERT_EQ(forms.size(), 155u);
  EXPECT_THAT(forms.front(), testing::StartsWith("No North North"));
  EXPECT_EQ(forms.back(), shortest + "End");
}

TEST_F(WordAbbreviation, EndRecordsRewriteEveryWordOnce) {
  properties.SetAbbreviation(AbbreviationMode::None);
  Load({{u"Mount", u"Mt", End}, {u"Lake", u"L Lk", End}, {u"NP", u"\"Nat Park\"", End}, {u"Peak", u"Pk", Tran}});
  // End records apply although the mode is None, and they match in any case. Lake, whose record
  // offers two alternatives, stays as it is.
  EXPECT_EQ(Rewritten(u"MOUNT Lake np"), "Mt Lake Nat Park");
  // A text without a match keeps even its double blank.
  EXPECT_EQ(Rewritten(u"Long  Peak"), "Long  Peak");
  EXPECT_THAT(Forms(u"Long Peak"), IsEmpty());

  const RawLabel& label = map.AddLine({{0, 0}, {100, 0}}, u"Mount Cook").label();
  map.Submit();
  EXPECT_EQ(label.CurrentText(), u"Mt Cook");
}

TEST_F(WordAbbreviation, AnIndexOutsideTheSetMeansNoDictionary) {
  Load({{u"Street", u"St", Tran}, {u"Elm", u"E", End}});
  // The name is compared with its case. This has to come before the dictionaries are cleared, or
  // it would prove nothing.
  EXPECT_EQ(map.eng().FindDictionary(u"STREETS"), -1);
  map.eng().ClearDictionaries();
  // Index 0 was valid until the clearing and now lies past the end like 7.
  for (const int index : {0, -2, 7}) {
    properties.SetDictionaryIndex(index);
    EXPECT_THAT(Forms(u"Elm Street"), IsEmpty());
    EXPECT_EQ(Rewritten(u"Elm Street"), "Elm Street");
  }
}

TEST_F(WordAbbreviation, ASecondLoadAddsOnlyTheMissingTables) {
  const LogCapture log({u"DebugAbbreviation"});
  Load({{u"SAINT", u"St", Key}, {u"Saint", u"S", Key}, {u"\" \"", u"X", Key}});
  // The dictionary already has Key records, so Snt is passed over and only the Tran table is new.
  // The index stays 0 because the name is the same.
  Load({{u"Saint", u"Snt", Key}, {u"Weg", u"W", Tran}, {u"Gade", u"g", Tran}, {u"Road", u"Rd", Tran}});

  EXPECT_EQ(properties.dictionaryIndex, 0);
  EXPECT_THAT(Forms(u"Saint Ives"), ElementsAre("St Ives"));
  // Weg is read while the language is still English, but the Germanic mark that comes with Gade
  // also covers the records before it, so Weg can end a compound.
  EXPECT_THAT(Forms(u"Feldweg"), ElementsAre("Feldw"));
  EXPECT_THAT(log.Text(), testing::HasSubstr("\nDIC name=streets\n END=0\n KEY=3\n  SAINT - St"
                                             "\nkeyword duplicated: Saint\n  Saint - S\n  \" \" - X\n TRAN=0"
                                             "\nDIC name=streets\n END=0\n TRAN=3\nLanguage = English\n  Weg - W"
                                             "\nLanguage = Danish\n  lang=GERMANIC\n  Gade - g\n  Road - Rd"));
}

Texts Shortened(const Words& words, const std::vector<bool>& matchedWords = {}) {
  Texts texts;
  for (const std::u16string& form : MakeFurtherForms(words, matchedWords)) texts.push_back(ToUtf8(form));
  return texts;
}

TEST(FurtherForms, DropVowelsFirstFromTheLongestWord) {
  EXPECT_THAT(Shortened({u"Street"}), ElementsAre("Stret.", "Strt.", "Str.", "St.", "S."));
  // Isle shrinks to Is. before Man is touched, and the word of stays whole throughout.
  EXPECT_THAT(Shortened({u"Isle", u"of", u"Man"}),
              ElementsAre("Isl. of Man", "Is. of Man", "Is. of Mn.", "Is. of M.", "I. of M."));
  EXPECT_EQ(Shortened({u"Avenue"}).at(0), "Aven.");
  EXPECT_EQ(Shortened({u"Rd.", u"A"}).at(0), "R. A");
  // The full stop goes behind the closing bracket, and no blank is put before the opening one.
  EXPECT_EQ(Shortened({u"Mill", u"(East)"}).at(0), "Mill(Est).");
  EXPECT_THAT(Shortened({u"A", u"1"}), IsEmpty());
  // The 300 letters would allow 299 steps, so the list stops at its limit of 100.
  EXPECT_EQ(Shortened({std::u16string(300, u'x')}).size(), 100u);
}

TEST(FurtherForms, UseUpTheDictionarysWordsBeforeEachOtherStep) {
  // Str runs through St. and S. again for each state of Park, which gives 4 times 2 forms.
  EXPECT_THAT(Shortened({u"Park", u"Str"}, {false, true}),
              ElementsAre("Park St.", "Park S.", "Prk. St.", "Prk. S.", "Pr. St.", "Pr. S.", "P. St.", "P. S."));
  // The marks may be fewer than the words, and a word without one counts as unmatched. Nat goes
  // first although Park is longer.
  EXPECT_EQ(Shortened({u"Nat", u"Park"}, {true}).at(0), "Nt. Park");
}

TEST(WordCase, CapitalisesNamesAndFoldsOnlyPlainLetters) {
  // An apostrophe starts a new capital in O'Brien but not before the closing s.
  EXPECT_EQ(ToUtf8(ApplyCaseMode(u"o'brien MCDONALD's saint-\u00E9loi", CaseMode::Capitalised)),
            "O'Brien McDonald's Saint-\u00C9loi");
  EXPECT_EQ(CompareNoCaseAscii(u"Weg", u"wEG"), 0);
  EXPECT_LT(CompareNoCaseAscii(u"Weg", u"wege"), 0);
  EXPECT_NE(CompareNoCaseAscii(u"\u00C4", u"\u00E4"), 0);
}

}  // namespace
}  // namespace pondra

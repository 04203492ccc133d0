/*
 * Follows a label's text from the host to the engine: cleaning, tags, right-to-left and Thai
 * scripts, and the line breaks put back into a tagged text. The fixture's tests send a text
 * through SetupLabelText with a class made from a few keys, and look at the label that comes back
 * and at the lasting changes to the class. The plain tests call the text functions directly and
 * need no overposter.
 */
#include "com/input/text/label_text.h"

#include "com/com_fixture.h"
#include "com/host_calls.h"
#include "com/input/text/cleaning.h"
#include "com/input/text/complex_scripts.h"
#include "com/results/formatted_breaks.h"
#include "model/labels/label_text_metrics.h"
#include "model/labels/raw_label.h"
#include "model/style/placement_properties.h"
#include "pondra/utf.h"

namespace pondra {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class LabelText : public ComTest {
 protected:
  /// A label of class 0.
  PondraEngine::RawLabel* Prepare(std::u16string text) {
    // A class must have been added by InitWithClass before this is called.
    const ComPtr<HostLabelClass>& hostClass = state().m_hostLabelClasses[0];
    state().m_labelTextRecords.emplace_back(0, 1, AskObject(hostClass, &HostLabelClass::GetTextSymbol),
                                            std::move(text));
    const auto properties =
        Query<HostPlacementProperties>(AskObject(hostClass, &HostLabelClass::GetPlacementProperties));
    // Null when cleaning leaves nothing to show, so a caller that dereferences the result must
    // pass a text with visible characters.
    return SetupLabelText(state(), state().m_labelTextRecords.back(), properties.Get(), 0.0);
  }
};

TEST_F(LabelText, ReachesTheEngineCleaned) {
  struct Case {
    std::string keys;
    std::u16string given;
    std::optional<std::u16string> wanted;
  };
  // The character \x01 separates lines. Blank lines at the ends vanish, while one in the middle
  // stays as a tab between two separators. The literal is split before "Elver" because the E would
  // otherwise be read as a digit of the hexadecimal escape. A text with tags keeps its case even
  // under "upper". Hyphens at the ends go when stacking is on, but a directed label keeps them and
  // gets \x03 at both ends.
  const Case cases[] = {
      {"", u"  Upper   Elver  ", u"Upper Elver"},
      {"", u"\r\n \r\nUpper \r\n \r\n Elver\r\n",
       u"Upper\x01\t\x01"
       u"Elver"},
      {"", u"One\r\nTwo\rThree", u"One\x01Two\x01Three"},
      {"", u"\x01One\x01Two", u"One\x01Two"},
      {"", u"   ", std::nullopt},
      {R"("case": "upper")", u"Åby сел", u"ÅBY СЕЛ"},
      {R"("case": "upper")", u" <BOL> Tom  &amp; Jo </BOL> ", u"Tom & Jo"},
      {"", u"<BOL></BOL>", std::nullopt},
      {R"("stack": true)", u"-12-", u"12"},
      {R"("stack": true)", u"--", std::nullopt},
      {R"("stack": true, "directed": true)", u"-12-", u"\x03-12-\x03"},
      {R"("stack": true, "directed": true)", u"-", std::nullopt},
  };
  for (const auto& [keys, given, wanted] : cases) {
    InitWithClass("line", keys);
    const PondraEngine::RawLabel* const label = Prepare(given);
    EXPECT_EQ(label ? ToUtf8(label->GetText()) : "no label", wanted ? ToUtf8(*wanted) : "no label") << ToUtf8(given);
  }
}

TEST_F(LabelText, ChangesItsClass) {
  // Refers to the properties of the class itself, so the changes made by the Prepare calls below
  // show through it. They last, which is why minReduction is checked after the italic text and
  // before the one with a font size.
  const LabelPlacementProperties& properties =
      *InitWithClass("point", R"("min_size": 5, "drop_letters": true)").properties();
  EXPECT_TRUE(Prepare(u"One\r\nTwo")->GetMultiLine());
  EXPECT_TRUE(properties.HasStackingProperties());
  // The record is changed too: its line break has become a blank, and the class has gained
  // stacking properties to break the text there.
  EXPECT_EQ(state().m_labelTextRecords.back().text, u"One Two");

  EXPECT_TRUE(Prepare(u"<ITA>One</ITA>")->GetFormatted());
  EXPECT_EQ(properties.abbreviation, AbbreviationMode::None);
  EXPECT_GT(properties.minReduction, 0);
  Prepare(u"<fnt SIZE='9'>One</fnt>");
  EXPECT_EQ(properties.minReduction, 0);
}

// U+02FF and U+0370 lie just outside the combining diacritical marks, U+0300 to U+036F, and must
// not set this off. The order of the three texts matters, as "plain" is formatted only because of
// the mark before it.
TEST_F(LabelText, ACombiningMarkMakesEveryLaterTextFormatted) {
  InitWithClass("point", "");
  EXPECT_FALSE(Prepare(u"\u02FF\u0370")->GetFormatted());
  EXPECT_TRUE(Prepare(u"e\u0301")->HasCharacterMetrics());
  EXPECT_TRUE(Prepare(u"plain")->GetFormatted());
}

TEST_F(LabelText, TheHostsMeasuresOfATaggedTextAgreeWithTheFonts) {
  InitWithClass("point", R"("size": 10, "width": 80)");
  const auto widthOfW = [&](std::u16string text) {
    return LabelCharMetrics(dynamic_cast<RawLabel&>(*Prepare(text)), 0).width;
  };
  EXPECT_NEAR(widthOfW(u"<ITA>W</ITA>"), widthOfW(u"W"), 0.01);
}

// Lines count from 1, so that 0 can mean that there is no such tag.
TEST(BaselineTag, GivesItsLine) {
  EXPECT_EQ(FindBaselineTag(u"One\r\n<BSE>Two</BSE>\r\nThree"), 2);
  EXPECT_EQ(FindBaselineTag(u"One\r\nTwo"), 0);
}

// One number for a character: 16 marks the first of a left-to-right run, 1 the last, and 17, their
// sum, a run of one character such as "q". The blanks around "12" and the separators stay 0. A
// text without such runs gives an empty list.
TEST(RightToLeftText, MarksTheRunsThatReadTheOtherWay) {
  EXPECT_THAT(ReorderRightToLeft(u"שלום"), IsEmpty());
  EXPECT_THAT(ReorderRightToLeft(u"של 12 ם"), ElementsAre(0, 0, 0, 16, 1, 0, 0));
  EXPECT_THAT(ReorderRightToLeft(u"مص\x01\x01xyz\x01q"), ElementsAre(0, 0, 0, 0, 16, 0, 1, 0, 17));
}

TEST(ThaiText, SaraAmIsSplitAroundTheToneMark) {
  // Stands for a font in which the tone mark and the nikhahit, U+0E4D, have no width of their own.
  // The split is refused for a font that gives them a width of 10 or knows no width.
  const auto thaiFont = [](char16_t c) { return c == u'\u0E49' || c == u'\u0E4D' ? 0 : 10; };
  std::u16string text = u"\u0E19\u0E49\u0E33\u0E04\u0E33";
  EXPECT_FALSE(DecomposeThaiSaraAm([](char16_t) { return 10; }, text));
  EXPECT_FALSE(DecomposeThaiSaraAm([](char16_t) { return std::nullopt; }, text));
  EXPECT_TRUE(DecomposeThaiSaraAm(thaiFont, text));
  // Sara am, U+0E33, becomes nikhahit and sara aa, U+0E32. After a tone mark the nikhahit moves in
  // front of it, so 0E49 0E33 gives 0E4D 0E49 0E32; the second sara am follows a consonant and is
  // split in place.
  EXPECT_EQ(text, u"\u0E19\u0E4D\u0E49\u0E32\u0E04\u0E4D\u0E32");
}

// Blanks are trimmed outside the tags at either end of a line. A "<" that stands for itself, not followed by a ">" of
// its own, opens no tag, so the blanks beside it are text.
TEST(TaggedText, LosesTheBlanksOutsideItsTags) {
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {
      {u"<b>x < y</b>", u"<b>x < y</b>"},
      {u"  <b>  x   <   y  </b>  ", u"<b>x < y</b>"},
      {u"<i>x</i> <", u"<i>x</i> <"},
      {u"<b> a > b </b>", u"<b>a > b</b>"},
      {u"<b a='1'>  One  </b>\r\n <i> Two  < </i>", u"<b a='1'>One</b>\r\n<i>Two <</i>"},
      {u"<b>  </b>", u"<b></b>"},
  };
  for (const auto& [given, wanted] : cases)
    EXPECT_EQ(ToUtf8(NormaliseLabelText(given)), ToUtf8(wanted)) << ToUtf8(given);
}

TEST(TaggedText, IsBrokenWhereItsShownTextWas) {
  using enum PondraEngine::LineBreakKind;
  // Positions count the shown text "A&B c-d/e", in which tags take no place and "&amp;" takes one.
  // The blank at 3 gives way to a break, the hyphen at 5 stays before its break and the slash at 7
  // after its own. The positions -1 and 40 lie outside the text and are ignored.
  const PondraEngine::LineBreak breaks[] = {
      {-1, FirstRemoved}, {3, FirstRemoved}, {5, EndsLine}, {7, BeginsLine}, {40, EndsLine}};
  EXPECT_EQ(ToUtf8(InsertLineBreaks(u"<B>A&amp;B</B> c-d/e", breaks, false)), "<B>A&amp;B</B>\r\nc-\r\nd\r\n/e");
  EXPECT_EQ(InsertLineBreaks(u"A&B c", breaks, false), u"A&B c");
  EXPECT_EQ(InsertLineBreaks(u"A&B c", breaks, true), u"A&B\r\nc");
}

}  // namespace
}  // namespace pondra

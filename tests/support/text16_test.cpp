/*
 * Checks text conversion, character classes, upper-casing and number reading on short literals.
 * Nothing is shared between the tests.
 */
#include "support/text16.h"

#include <gmock/gmock.h>

namespace pondra {
namespace {

using namespace testing;

TEST(Text16, ConvertsToAndFromUtf8AndMarksWhatIsInvalid) {
  EXPECT_EQ(ToUtf16("Łódź \U0001F30D"), u"Łódź \U0001F30D");
  EXPECT_EQ(ToUtf8(u"Łódź \U0001F30D"), "Łódź \U0001F30D");
  EXPECT_EQ(ToUtf16("a\xFFz"), u"a\uFFFDz");
  EXPECT_EQ(ToUtf8(u"a\xD800z"), "a\uFFFDz");
  EXPECT_EQ(ToUtf16(ToUtf8({})), u"");
}

TEST(Text16, ClassifiesAndChangesCaseBeyondAscii) {
  for (const char16_t blank : std::u16string_view(u"\x01\t\n\r \u00A0\u3000"))
    EXPECT_TRUE(IsBlankChar(blank)) << +blank;
  // U+0001 is blank to IsBlankChar above but not white space here, so the two functions are not
  // interchangeable.
  for (const char16_t other : std::u16string_view(u"\x01\x03\x1F-\u200B")) EXPECT_FALSE(IsWhiteSpace(other)) << +other;
  for (const char16_t mark : std::u16string_view(u".'<+«")) EXPECT_TRUE(IsPunctuation(mark)) << +mark;
  EXPECT_EQ(ToUpperCase(u"große straße, éπ"), u"GROßE STRAßE, ÉΠ");
}

TEST(Text16, ReadsTheNumberThatATextBeginsWith) {
  // Reading stops where the number can no longer continue: 3east gives 3 as no digit follows the
  // e. Text without a number, the word nan and a value too large for a double give 0.
  const std::pair<std::u16string_view, double> cases[] = {
      {u" \t120.5 m", 120.5}, {u"+.5", 0.5}, {u"-1e3x", -1000}, {u"3east", 3}, {u"1,500", 1}, {u"", 0}, {u"+-1", 0},
      {u"infield", 0},        {u"nan", 0},   {u"1e999", 0}};
  for (const auto& [text, number] : cases) EXPECT_EQ(ParseTextAsDouble(text), number) << ToUtf8(text);
  EXPECT_EQ(ParseTextAsDouble(FormatDouble(-1.0 / 3e300)), -1.0 / 3e300);

  std::u16string_view list = u"4 -5 99999999999";
  EXPECT_EQ(ConsumeInt(list), 4);
  EXPECT_EQ(ConsumeInt(list), -5);
  EXPECT_EQ(ConsumeInt(list), std::nullopt);
  // The number too large for an int stays in the list together with its leading space.
  EXPECT_EQ(list, u" 99999999999");
}

}  // namespace
}  // namespace pondra

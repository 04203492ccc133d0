/*
 * Checks the text, variant array and unit helpers through direct calls, with no map or engine
 * behind them.
 */
#include "pondra/values.h"

#include <gtest/gtest.h>

#include <array>

#include "pondra/units.h"

namespace pondra {
namespace {

TEST(Values, ATextKeepsItsLengthPastAZero) {
  // The length is given because a view made from the bare literal would stop at the zero and hold
  // only the "a".
  constexpr std::u16string_view text(u"a\0b", 3);
  EXPECT_EQ(BString(text).View(), text);
  EXPECT_EQ(BString().View(), u"");
}

TEST(Values, AnArrayOwnsItsElements) {
  const std::array<std::u16string, 2> texts{u"one", u"two"};
  Variant value;
  *value.Put() = MakeTextVariantArray(texts);
  ASSERT_EQ(value.Get().type, VT_ARRAY | VT_VARIANT);
  SAFEARRAY* const array = value.Get().array;
  ASSERT_EQ(SafeArrayLength(array), 2);

  void* data = nullptr;
  ASSERT_EQ(SafeArrayAccessData(array, &data), S_OK);
  EXPECT_EQ(VariantToText(static_cast<VARIANT*>(data)[1]), u"two");
  EXPECT_EQ(SafeArrayUnaccessData(array), S_OK);
  // Access and unaccess balance each other, so one more unlock fails only if MakeTextVariantArray
  // left no lock on the array.
  EXPECT_NE(SafeArrayUnlock(array), S_OK);
}

TEST(Values, UnitsConvert) {
  EXPECT_DOUBLE_EQ(ConvertUnits(1.0, orvoUnits::Inches, orvoUnits::Millimetres), 25.4);
  // 12 inches of 72 points each: 864.
  EXPECT_DOUBLE_EQ(ConvertUnits(1.0, orvoUnits::Feet, orvoUnits::Points), 12 * 72.0);
  EXPECT_EQ(ConvertUnits(1.0, orvoUnits::Unknown, orvoUnits::Metres), 0.0);
}

}  // namespace
}  // namespace pondra

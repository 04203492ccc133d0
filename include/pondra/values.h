#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "pondra/unknown.h"

// The values that cross an interface: flags, texts, and variants that may hold arrays.

namespace pondra {

/// A flag. Always answer `VARIANT_TRUE` for true: some flags count for no other value.
using VARIANT_BOOL = int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

constexpr VARIANT_BOOL ToVariantBool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

/// A UTF-16 text that knows its length. Null is the empty text. Whoever receives one as a result frees it.
using BSTR = char16_t*;

/// A new text; null when there is no memory for it.
BSTR AllocateText(std::u16string_view text);
void FreeText(BSTR text);
std::u16string_view TextOf(BSTR text);

/// Owns a `BSTR`.
class BString {
 public:
  BString() = default;
  explicit BString(std::u16string_view text) : m_text(AllocateText(text)) {}
  BString(BString&& other) noexcept : m_text(other.Detach()) {}
  BString& operator=(BString other) noexcept {
    std::swap(m_text, other.m_text);
    return *this;
  }
  ~BString() { FreeText(m_text); }

  BSTR Get() const { return m_text; }
  std::u16string_view View() const { return TextOf(m_text); }

  /// Frees the text, and gives the place where a call can deliver another.
  BSTR* Put() {
    FreeText(Detach());
    return &m_text;
  }

  /// Hands the text to the caller.
  BSTR Detach() { return std::exchange(m_text, nullptr); }

 private:
  BSTR m_text = nullptr;
};

/// What a variant holds: one of the plain types, or with `VT_ARRAY` an array of them.
using VARTYPE = uint16_t;
inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_R8 = 5;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_BOOL = 11;
inline constexpr VARTYPE VT_VARIANT = 12;  ///< Only as the element type of an array.
inline constexpr VARTYPE VT_ARRAY = 0x2000;
inline constexpr VARTYPE VT_BYREF = 0x4000;  ///< With `VT_ARRAY`: the array is someone else's.

/// A one-dimensional array that knows its length and its element type, and owns its elements.
struct SAFEARRAY;

/// A value of any of those types. It owns its text or array until `VariantClear`.
struct VARIANT {
  VARTYPE type = VT_EMPTY;
  union {
    int32_t integer;
    double real = 0.0;
    VARIANT_BOOL flag;
    BSTR text;
    SAFEARRAY* array;
    SAFEARRAY** arrayReference;
  };
};

/// Frees what the variant owns and leaves it empty.
void VariantClear(VARIANT* value);

/// A text, a number or a flag ("True", "False") as text; nothing for the other types.
std::optional<std::u16string> VariantToText(const VARIANT& value);

/// Owns a `VARIANT`.
class Variant {
 public:
  Variant() = default;
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  ~Variant() { VariantClear(&m_value); }

  const VARIANT& Get() const { return m_value; }

  /// Clears the value, and gives the place where a call can deliver another.
  VARIANT* Put() {
    VariantClear(&m_value);
    return &m_value;
  }

 private:
  VARIANT m_value;
};

/// Variants that hold new arrays: of reals, of texts, and of variants that each hold a text.
VARIANT MakeRealArray(std::span<const double> values);
VARIANT MakeTextArray(std::span<const std::u16string> texts);
VARIANT MakeTextVariantArray(std::span<const std::u16string> texts);

int32_t SafeArrayLength(const SAFEARRAY* array);
VARTYPE SafeArrayElementType(const SAFEARRAY* array);

/// A locked array is not freed.
HRESULT SafeArrayLock(SAFEARRAY* array);
HRESULT SafeArrayUnlock(SAFEARRAY* array);

/// Locks the array and delivers its first element; the second call unlocks it.
HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
HRESULT SafeArrayUnaccessData(SAFEARRAY* array);

}  // namespace pondra

/*
 * Implements texts, tagged values and arrays that own what they hold. A text is one heap block
 * with its length in front of the characters, and `AllocateText`, `TextOf` and `FreeText` all
 * depend on that layout. The `Make` functions hand an array over inside a `VARIANT`, and
 * `VariantClear` frees it with its elements through `DestroyArray`. Access to an array's elements
 * is counted as a lock, and a locked array is not destroyed.
 */
#include "pondra/values.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <variant>
#include <vector>

namespace pondra {

struct SAFEARRAY {
  // The order of the alternatives must match `c_types` in `SafeArrayElementType`, which is indexed
  // by it.
  std::variant<std::vector<double>, std::vector<BSTR>, std::vector<VARIANT>> elements;
  int32_t locks = 0;
};

namespace {

/// A text's length stands in front of its first character.
using TextLength = size_t;

char* BlockOf(BSTR text) { return reinterpret_cast<char*>(text) - sizeof(TextLength); }

template <typename Number>
std::u16string NumberAsText(Number number) {
  // The longest double takes 24 characters in its shortest exact form, so 32 are enough. The
  // result does not depend on the locale: 0.5 gives "0.5" and 3.0 gives "3".
  char digits[32];
  return {digits, std::to_chars(digits, std::end(digits), number).ptr};
}

template <typename Element>
VARIANT HoldArray(std::vector<Element> elements) {
  VARIANT value;
  value.array = new SAFEARRAY{std::move(elements)};
  // The type is read back from the array, so a vector of doubles gives `VT_ARRAY | VT_R8`.
  value.type = VT_ARRAY | SafeArrayElementType(value.array);
  return value;
}

void DestroyArray(SAFEARRAY* array) {
  if (!array || array->locks > 0) return;
  if (auto* texts = std::get_if<std::vector<BSTR>>(&array->elements)) std::ranges::for_each(*texts, FreeText);
  if (auto* values = std::get_if<std::vector<VARIANT>>(&array->elements)) {
    // An element may hold a text or another array, so this can come back to `DestroyArray` for
    // each level.
    for (VARIANT& value : *values) VariantClear(&value);
  }
  delete array;
}

}  // namespace

BSTR AllocateText(std::u16string_view text) {
  const TextLength length = text.size();
  // One character more than the length is reserved, and its zero from `calloc` ends the text. With
  // an 8-byte length, "abc" takes 8 + 4 * 2 = 16 bytes.
  char* const block = static_cast<char*>(std::calloc(1, sizeof length + (length + 1) * sizeof(char16_t)));
  if (!block) return nullptr;
  std::memcpy(block, &length, sizeof length);
  const auto characters = reinterpret_cast<BSTR>(block + sizeof length);
  std::ranges::copy(text, characters);
  return characters;
}

void FreeText(BSTR text) {
  if (text) std::free(BlockOf(text));
}

std::u16string_view TextOf(BSTR text) {
  if (!text) return {};
  TextLength length = 0;
  // The stored length decides where the text ends, so a zero character inside it does not cut it
  // short.
  std::memcpy(&length, BlockOf(text), sizeof length);
  return {text, length};
}

void VariantClear(VARIANT* value) {
  if (value->type == VT_BSTR) FreeText(value->text);
  // An array held by reference does not belong to the value, so it is let go without being
  // destroyed.
  if ((value->type & (VT_ARRAY | VT_BYREF)) == VT_ARRAY) DestroyArray(value->array);
  *value = {};
}

std::optional<std::u16string> VariantToText(const VARIANT& value) {
  switch (value.type) {
    case VT_BSTR:
      return std::u16string(TextOf(value.text));
    case VT_I4:
      return NumberAsText(value.integer);
    case VT_R8:
      return NumberAsText(value.real);
    case VT_BOOL:
      return value.flag ? u"True" : u"False";
    default:
      return std::nullopt;
  }
}

VARIANT MakeRealArray(std::span<const double> values) { return HoldArray(std::vector(values.begin(), values.end())); }

VARIANT MakeTextArray(std::span<const std::u16string> texts) {
  std::vector<BSTR> elements(texts.size());
  std::ranges::transform(texts, elements.begin(), AllocateText);
  return HoldArray(std::move(elements));
}

VARIANT MakeTextVariantArray(std::span<const std::u16string> texts) {
  std::vector<VARIANT> elements(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    elements[i].type = VT_BSTR;
    elements[i].text = AllocateText(texts[i]);
  }
  return HoldArray(std::move(elements));
}

int32_t SafeArrayLength(const SAFEARRAY* array) {
  return array ? std::visit([](const auto& list) { return static_cast<int32_t>(list.size()); }, array->elements) : 0;
}

VARTYPE SafeArrayElementType(const SAFEARRAY* array) {
  constexpr VARTYPE c_types[] = {VT_R8, VT_BSTR, VT_VARIANT};
  return array ? c_types[array->elements.index()] : VT_EMPTY;
}

HRESULT SafeArrayLock(SAFEARRAY* array) {
  if (!array) return E_POINTER;
  ++array->locks;
  return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* array) {
  if (!array) return E_POINTER;
  // An unlock without a matching lock fails and leaves the count at zero.
  if (array->locks == 0) return E_FAIL;
  --array->locks;
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data) {
  if (!array || !data) return E_POINTER;
  *data = std::visit([](auto& list) -> void* { return list.data(); }, array->elements);
  // The lock keeps `DestroyArray` from freeing the elements while the caller uses the pointer,
  // until `SafeArrayUnaccessData` takes it back.
  return SafeArrayLock(array);
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) { return SafeArrayUnlock(array); }

}  // namespace pondra

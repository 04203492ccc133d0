#pragma once

#include <span>
#include <type_traits>

#include "pondra/values.h"

namespace pondra {

/// The array in a variant, locked for the length of a scope. `Element` is `double`, `BSTR` or `VARIANT`. A variant that
/// holds no array, or one of another type, gives no elements.
template <typename Element>
class SafeArray {
 public:
  explicit SafeArray(const VARIANT& value) {
    SAFEARRAY* const array = ArrayOf(value);
    void* data = nullptr;
    if (SafeArrayElementType(array) != c_elementType || Failed(SafeArrayAccessData(array, &data))) return;
    m_array = array;
    m_elements = {static_cast<const Element*>(data), static_cast<size_t>(SafeArrayLength(array))};
  }
  SafeArray(const SafeArray&) = delete;

  ~SafeArray() {
    if (m_array) SafeArrayUnaccessData(m_array);
  }

  size_t Size() const { return m_elements.size(); }
  const Element& operator[](size_t index) const { return m_elements[index]; }

 private:
  static constexpr VARTYPE c_elementType = std::is_same_v<Element, double> ? VT_R8
                                           : std::is_same_v<Element, BSTR> ? VT_BSTR
                                                                           : VT_VARIANT;

  static SAFEARRAY* ArrayOf(const VARIANT& value) {
    if (!(value.type & VT_ARRAY)) return nullptr;
    if (!(value.type & VT_BYREF)) return value.array;
    return value.arrayReference ? *value.arrayReference : nullptr;
  }

  SAFEARRAY* m_array = nullptr;
  std::span<const Element> m_elements;
};

}  // namespace pondra

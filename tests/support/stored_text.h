#pragma once

#include <string>

#include "engine/store/label_store.h"
#include "pondra/utf.h"

namespace pondra {

/// A label's text as it stands in the character store, in a form that a failed test can print.
inline std::string StoredText(const Eng& eng, int ilab) {
  const TextSpan cells = GetLabelCharRange(eng, ilab);
  std::u16string text;
  for (int cell = cells.first; cell <= cells.last; ++cell) text += LabelChar(eng, cell);
  return ToUtf8(text);
}

}  // namespace pondra

#pragma once

#include <string>
#include <string_view>

#include "text/abbreviation/keyword_table.h"

namespace pondra {

class LabelPlacementProperties;

/// A label's text as abbreviation sees it.
struct SeparatedWords {
  Words words;                ///< None is empty.
  std::u16string separators;  ///< The first one after each word; the last word may have none.
};

/// Words are separated by white space, angle brackets and the class's stacking separators, but never by a letter or a
/// digit.
SeparatedWords SplitLabelWords(std::u16string_view text, const LabelPlacementProperties& properties);

}  // namespace pondra

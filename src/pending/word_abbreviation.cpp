#include "text/abbreviation/word_abbreviation.h"

namespace pondra {

// No dictionary has tables yet.
std::u16string AbbreviateForLabelClass(Eng&, const LabelPlacementProperties&, std::u16string_view text) {
  return std::u16string(text);
}

}  // namespace pondra

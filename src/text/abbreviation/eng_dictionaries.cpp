#include "engine/eng.h"
#include "model/style/dictionary.h"
#include "text/abbreviation/dictionaries.h"

// The members of Eng through which the host loads the abbreviation dictionaries, beside the code that reads them.

namespace pondra {

void Eng::AddAbbreviationDictionary(std::u16string_view name, PondraEngine::DicRecLib* library) {
  if (const auto* const records = dynamic_cast<DicRecLib*>(library)) {
    LoadAbbreviationDictionary(dictionarySet(), name, *records);
  }
}

int32_t Eng::FindDictionary(std::u16string_view name) { return FindDictionaryByName(dictionarySet(), name); }

void Eng::ClearDictionaries() { ClearDictionarySet(dictionarySet()); }

}  // namespace pondra

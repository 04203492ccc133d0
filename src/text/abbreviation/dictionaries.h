#pragma once

#include <cstdint>
#include <string_view>

namespace pondra {

class DicRecLib;
struct DictionarySet;

/// Loads the records of `library` as a dictionary of that name; nothing when it has none.
void LoadAbbreviationDictionary(DictionarySet& set, std::u16string_view name, const DicRecLib& library);

/// The index of the dictionary of exactly that name, or -1.
int32_t FindDictionaryByName(const DictionarySet& set, std::u16string_view name);

void ClearDictionarySet(DictionarySet& set);

}  // namespace pondra

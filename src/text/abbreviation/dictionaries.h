#pragma once

#include <cstdint>
#include <string_view>

namespace pondra {

class DicRecLib;
struct DictionarySet;

/// Loads the records of `library` as a dictionary of that name; nothing when it has none that are usable. A dictionary
/// that is there already gains only the record types that it lacks. Of equal one-word keywords the first counts.
///
/// An abbreviation lists alternatives, separated by white space; one in double quotes may hold blanks or be empty. An
/// END record with more than one is left out.
void LoadAbbreviationDictionary(DictionarySet& set, std::u16string_view name, const DicRecLib& library);

/// The index of the dictionary of exactly that name, or -1.
int32_t FindDictionaryByName(const DictionarySet& set, std::u16string_view name);

void ClearDictionarySet(DictionarySet& set);

}  // namespace pondra

/*
 * Loading throws std::logic_error, while lookup and clearing return normally.
 */
#include "text/abbreviation/dictionaries.h"

#include "pending/pending.h"

namespace pondra {

void LoadAbbreviationDictionary(DictionarySet&, std::u16string_view, const DicRecLib&) {
  Pending("LoadAbbreviationDictionary");
}
// Gives -1 for each name, without reading the set, and so never a usable index.
int32_t FindDictionaryByName(const DictionarySet&, std::u16string_view) { return -1; }
void ClearDictionarySet(DictionarySet&) {}

}  // namespace pondra

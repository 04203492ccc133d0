/*
 * Strips the tags from a text and records the index at which each remaining character stood.
 */
#include "pondra/tagged_text.h"

namespace pondra {

int32_t MultiWordHelper::GetCharPos(std::u16string_view tagged, std::vector<int32_t>& positions,
                                    std::u16string& plain) {
  positions.clear();
  plain.clear();
  for (size_t i = 0; i < tagged.size(); ++i) {
    if (tagged[i] == u'<') {
      i = tagged.find(u'>', i);
      // An unclosed tag gives -1, and both outputs keep what came before it.
      if (i == tagged.npos) return -1;
    } else {
      positions.push_back(static_cast<int32_t>(i));
      plain += tagged[i];
    }
  }
  return static_cast<int32_t>(plain.size());
}

}  // namespace pondra

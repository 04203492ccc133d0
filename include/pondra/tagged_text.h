#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pondra {

struct MultiWordHelper {
  /// Drops the "<...>" tags of a text, and gives for each character that is left its index in `tagged`. Entities such
  /// as
  /// "&amp;" stay as they are. Returns the number of those characters, or -1 when a tag is never closed.
  static int32_t GetCharPos(std::u16string_view tagged, std::vector<int32_t>& positions, std::u16string& plain);
};

}  // namespace pondra

#pragma once

#include <cstdint>

namespace pondra {

/// Two ranges of label numbers; 0 to 0 is none.
struct LabelPairs {
  /// The labels along shared area boundaries. They come in pairs, counted from the first, that are placed together.
  int32_t m_pairedLabelFirst = 0;
  int32_t m_pairedLabelLast = 0;

  /// The labels that the buffer pass leaves alone.
  int32_t m_excludedLabelFirst = 0;
  int32_t m_excludedLabelLast = 0;
};

}  // namespace pondra

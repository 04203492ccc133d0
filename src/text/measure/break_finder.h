#pragma once

#include <cstdint>

#include "text/measure/stacking.h"

namespace pondra {

class RawLabel;

/// Finds the breaks of a label's text on one pass over its characters.
class BreakFinder {
 public:
  /// For a text on one line.
  BreakFinder() = default;

  /// For the breaks that the label's split allows: its one split character or, when it has several split points, the
  /// separators whose bits are set in `separatorMask`. Separators behind the 64th are never breaks.
  BreakFinder(const RawLabel& label, uint64_t separatorMask);

  /// What the break at a character does with it, `WithoutForce`; `None` when there is no break. It must be given every
  /// character of the text, in order.
  SeparatorType Next(int cell, char16_t character) {
    if (cell == m_splitCell) return TypeOf(character);
    if (m_pendingBreaks == 0) return SeparatorType::None;

    const SeparatorType type = TypeOf(character);
    if (type == SeparatorType::None) return type;
    const bool isBreak = (m_pendingBreaks & 1) != 0;
    m_pendingBreaks >>= 1;
    return isBreak ? type : SeparatorType::None;
  }

 private:
  SeparatorType TypeOf(char16_t character) const { return WithoutForce(m_stacking->GetSeparatorType(character)); }

  const StackingProperties* m_stacking = nullptr;
  int32_t m_splitCell = 0;
  uint64_t m_pendingBreaks = 0;  ///< One bit for each separator still to come, the lowest for the next.
};

}  // namespace pondra

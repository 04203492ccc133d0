#pragma once

#include <cstdint>
#include <iterator>

#include "engine/store/label_store.h"
#include "text/measure/break_finder.h"

// Where each character of a label has its cell in the corner arrays when the label is laid out at a position. The cells
// are in text order. A space has a cell but is not drawn; a separator that vanishes at a break has none.

namespace pondra {

inline constexpr int32_t c_cornersPerSlot = 4;

/// What begins with a character.
enum class WordStart : int8_t { None = 0, Word = 1, Line = 2 };

/// One character of a label at a position.
struct CharSlot {
  int32_t cell = 0;          ///< Its number in `LabelCharArray`.
  int32_t index = 0;         ///< Its place in the text, from 0, which is also that of its `LabelCharRecord`.
  int32_t cornerOffset = 0;  ///< Its corners are numbers `cornerOffset` + 1 to + 4. 0 when it has vanished.
  bool drawn = false;
  SeparatorType breakType = SeparatorType::None;  ///< What the break here does with it; `None` without a break.
  WordStart wordStart = WordStart::None;

  bool IsBreak() const { return breakType != SeparatorType::None; }
  bool HasVanished() const { return breakType == SeparatorType::Dropped; }
};

/// The characters of a label at a position, first to last; with position 0, on one line:
///
///     for (const CharSlot& slot : LabelCharSlots(eng, ilab, ipos)) {
///       if (slot.drawn) Score(slot.cornerOffset);
///     }
///
/// A walk takes one step for each character and keeps its state to itself, so there is nothing to prepare or to reset,
/// and walks may be nested. The label's text must stay as it is meanwhile.
class LabelCharSlots {
 public:
  class Iterator {
   public:
    using value_type = CharSlot;
    using difference_type = std::ptrdiff_t;

    const CharSlot& operator*() const { return m_slot; }
    const CharSlot* operator->() const { return &m_slot; }
    Iterator& operator++();
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return m_slot.cell > m_lastCell; }

   private:
    friend class LabelCharSlots;
    Iterator(const Eng& eng, TextSpan text, BreakFinder breaks);

    void DescribeCharacter();

    const PerItemVector<char16_t>* m_characters;
    int32_t m_lastCell;
    BreakFinder m_breaks;
    CharSlot m_slot;
    int32_t m_numVanished = 0;
    int32_t m_lineStart;  ///< The first cell of the line that the last break began.
    bool m_afterSpace = false;
  };

  LabelCharSlots(const Eng& eng, int ilab, int ipos);

  Iterator begin() const { return m_start; }
  std::default_sentinel_t end() const { return {}; }

 private:
  Iterator m_start;
};

/// One character of that walk, which must lie in the label's text. It walks up to it: to visit all, use the walk
/// itself.
CharSlot GetLabelCharSlot(const Eng& eng, int ilab, int ipos, int cell);

/// Whether the character is left out of the text that the host gets for the position.
bool IsCharHiddenAtPosition(const Eng& eng, int ilab, int ipos, int cell);

/// A character of a label that is laid word by word, as along a street, and whose text begins at `first`. Every
/// character has a cell; a blank of any kind is not drawn.
CharSlot ScanLabelCharWord(const Eng& eng, int cell, int first);

/// The number of characters from `start`, which always counts, to the next blank or to `last`.
int32_t LabelWordLength(const Eng& eng, int start, int last);

struct LabelWords {
  int count = 0;
  int lastWordStart = 0;  ///< The characters before the last word.
};

/// The words of the label's text as it stands, abbreviated or not.
LabelWords FindLabelWords(const Eng& eng, int ilab);
inline int LabelWordCount(const Eng& eng, int ilab) { return FindLabelWords(eng, ilab).count; }

/// The size of the text as shares of its full size.
struct SizeFactors {
  double width = 1.0;
  double height = 1.0;
};

/// The full size for position 0.
SizeFactors GetPositionReductionFactors(const Eng& eng, int ilab, int ipos);

}  // namespace pondra

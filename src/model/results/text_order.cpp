/*
 * Works on a label's characters through inclusive ranges, so the lines must be marked first: words
 * are sought inside them. Reversal moves boxes and clusters together and leaves the segment marks
 * as they are.
 */
#include "model/results/text_order.h"

#include <algorithm>
#include <utility>

#include "model/results/placed_label.h"

namespace pondra {
namespace {

void ReverseCharacters(PlacedLabel& label, TextRange characters) {
  const auto reverse = [characters](auto& items) {
    // An array too short for the range, such as an empty one, stays as it is.
    if (characters.last >= std::ssize(items)) return;
    std::reverse(items.begin() + characters.first, items.begin() + characters.last + 1);
  };
  reverse(label.boxes);
  reverse(label.clusters);
}

}  // namespace

void MarkWords(PlacedLabel& label) {
  label.segments.ClearSegments(SegmentLevel::Word);
  for (int line = 0; line < label.GetLineCount(); ++line) {
    const auto [first, last] = label.GetLine(line);
    for (int index = first; index <= last; ++index) {
      if (label.IsBlankAt(index)) continue;
      // With "ab c" at 0 to 3, a word opens at 0 and closes at 1, and index 3 both opens and
      // closes one.
      if (index == first || label.IsBlankAt(index - 1)) label.segments.OpenSegment(SegmentLevel::Word, index);
      if (index == last || label.IsBlankAt(index + 1)) label.segments.CloseSegment(SegmentLevel::Word, index);
    }
  }
}

void ReverseLineOrder(PlacedLabel& label) {
  for (int line = 0; line < label.GetLineCount(); ++line) ReverseCharacters(label, label.GetLine(line));
}

void PlacedLabel::ReverseWordOrder() {
  // Only the first call moves anything; later ones return here.
  if (std::exchange(m_wordsReversed, true)) return;
  ReverseLineOrder(*this);
  for (int word = 0; word < GetPartCount(); ++word) ReverseCharacters(*this, GetPart(word));
}

}  // namespace pondra

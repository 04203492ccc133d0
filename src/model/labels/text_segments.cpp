/*
 * Keeps the lines, drawing segments and words of a text as bits in one byte per character, so the
 * three divisions share a vector without disturbing each other. Opening and closing set the bits;
 * searches walk the characters from 0 and number the segments by their openings. The walk ends at
 * the character count, so that must be set before a search, and marks past it are not found.
 */
#include "model/labels/text_segments.h"

#include <algorithm>
#include <optional>

namespace pondra {
namespace {

struct LevelBits {
  uint8_t first;
  uint8_t last;
};

constexpr LevelBits BitsOf(SegmentLevel level) {
  constexpr LevelBits c_bitsByLevel[] = {{2, 4}, {8, 16}, {32, 64}};
  return c_bitsByLevel[static_cast<size_t>(level)];
}

}  // namespace

void TextSegments::OpenSegment(SegmentLevel level, int first) { SetSegmentFlags(first, BitsOf(level).first); }

void TextSegments::CloseSegment(SegmentLevel level, int last) {
  SetSegmentFlags(last, BitsOf(level).last);
  // Closing is what counts a segment: one that is only opened is missing from the count.
  ++m_counts[static_cast<size_t>(level)];
}

void TextSegments::AddSegment(SegmentLevel level, TextRange characters) {
  OpenSegment(level, characters.first);
  CloseSegment(level, characters.last);
}

void TextSegments::ClearSegments(SegmentLevel level) {
  const LevelBits bits = BitsOf(level);
  // The other levels keep their bits: clearing the words, 32 and 64, turns a byte of 34 into 2.
  for (uint8_t& flags : m_flags) flags &= ~(bits.first | bits.last);
  m_counts[static_cast<size_t>(level)] = 0;
}

void TextSegments::ClearSegments() {
  m_flags.clear();
  m_counts = {};
}

template <class Closed>
int TextSegments::WalkSegments(SegmentLevel level, Closed closed) const {
  const LevelBits bits = BitsOf(level);
  int first = m_characterCount;
  int current = -1;
  for (int character = 0; character < m_characterCount; ++character) {
    if (HasFlag(character, bits.first)) {
      first = character;
      ++current;
    }
    // Tested after the opening, so a segment of one character, say 5, gives the range 5 to 5.
    if (HasFlag(character, bits.last) && closed(current, TextRange{first, character})) break;
  }
  return first;
}

TextRange TextSegments::FindTextSegment(SegmentLevel level, int segment) const {
  std::optional<TextRange> found;
  const int first = WalkSegments(level, [&](int current, TextRange range) {
    if (current == segment) found = range;
    return found.has_value();
  });
  return found.value_or(TextRange{first, first - 1});
}

std::vector<TextRange> TextSegments::TextSegmentsOf(SegmentLevel level) const {
  // A segment found begins at a character, and so at 0 or after.
  constexpr int c_notFound = -1;
  std::vector<TextRange> segments(static_cast<size_t>(std::max(Count(level), 0)), {c_notFound, c_notFound});
  const int first = WalkSegments(level, [&](int current, TextRange range) {
    // The first range of a number is kept, as `FindTextSegment` stops at its first match.
    if (current >= 0 && current < std::ssize(segments) && segments[static_cast<size_t>(current)].first == c_notFound) {
      segments[static_cast<size_t>(current)] = range;
    }
    return false;
  });
  // Those not closed are empty where the last one begins, as their search ends.
  for (TextRange& segment : segments) {
    if (segment.first == c_notFound) segment = {first, first - 1};
  }
  return segments;
}

void TextSegments::SetSegmentFlags(int character, uint8_t bits) {
  if (character < 0) return;
  if (character >= std::ssize(m_flags)) m_flags.resize(character + 1);
  m_flags[character] |= bits;
}

bool TextSegments::HasFlag(int character, uint8_t bit) const {
  return character < std::ssize(m_flags) && (m_flags[character] & bit) != 0;
}

// Counts the words begun up to the character: with words from 0 and 4, character 5 has 2 begun and
// so gives word 1. A blank goes with the word before it.
int TextSegments::WordAt(int character) const {
  int wordsBegun = 0;
  for (int earlier = 0; earlier <= character; ++earlier) {
    if (HasFlag(earlier, BitsOf(SegmentLevel::Word).first)) ++wordsBegun;
  }
  return std::max(wordsBegun - 1, 0);
}

TextRange TextSegments::WordsOf(SegmentLevel level, int segment) const {
  const TextRange characters = FindTextSegment(level, segment);
  return {WordAt(characters.first), WordAt(characters.last)};
}

void TextSegments::CopyToDrawingSegments(SegmentLevel level) {
  ClearSegments(SegmentLevel::DrawingSegment);
  // The drawing segments have bits of their own, so the level searched here is unchanged by the
  // copying.
  for (int segment = 0; segment < Count(level); ++segment) {
    AddSegment(SegmentLevel::DrawingSegment, FindTextSegment(level, segment));
  }
}

}  // namespace pondra

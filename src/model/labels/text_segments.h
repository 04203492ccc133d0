#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/api/labels.h"

namespace pondra {

using PondraEngine::TextRange;

/// The ways in which a laid text is divided. Every word lies within one line.
enum class SegmentLevel : uint8_t {
  Line,            ///< One straight run, or one line of a stacked label.
  DrawingSegment,  ///< What the host draws in one go: a copy of the lines or of the words. A "unit" to the host.
  Word,            ///< A run between blanks. A "part" to the host.
};

/// The lines, drawing segments and words of a laid text, as marks on the first and last character of each. Characters
/// and segments count from 0.
class TextSegments {
 public:
  int CharacterCount() const { return m_characterCount; }
  void SetCharacterCount(int count) { m_characterCount = count; }

  int Count(SegmentLevel level) const { return m_counts[static_cast<size_t>(level)]; }

  /// Marks a character as the first of a segment.
  void OpenSegment(SegmentLevel level, int first);

  /// Marks a character as the last of a segment, and counts the segment.
  void CloseSegment(SegmentLevel level, int last);

  /// Both at once.
  void AddSegment(SegmentLevel level, TextRange characters);

  /// Forgets the segments of one level, or of all; the character count stays.
  void ClearSegments(SegmentLevel level);
  void ClearSegments();

  /// The characters of a segment. When there is no such segment the range is empty, and starts where the last segment
  /// does, or at the character count when there is none.
  TextRange FindTextSegment(SegmentLevel level, int segment) const;

  /// `FindTextSegment` of each segment of a level counted, in one reading of the characters: what the words of a text
  /// of thousands of them are walked through by.
  std::vector<TextRange> TextSegmentsOf(SegmentLevel level) const;

  /// The first and last word of a line, or of a drawing segment.
  TextRange GetLineWords(int line) const { return WordsOf(SegmentLevel::Line, line); }
  TextRange GetDrawingSegmentWords(int segment) const { return WordsOf(SegmentLevel::DrawingSegment, segment); }

  void CopyLinesToDrawingSegments() { CopyToDrawingSegments(SegmentLevel::Line); }
  void CopyWordsToDrawingSegments() { CopyToDrawingSegments(SegmentLevel::Word); }

 private:
  void SetSegmentFlags(int character, uint8_t bits);
  bool HasFlag(int character, uint8_t bit) const;
  /// Reads the characters in order and, at each that closes a segment of `level`, calls `closed`(number of the segment
  /// begun last, from 0 and -1 for none; its range), until that returns true. Returns where the segment begun last
  /// begins, or the count of characters.
  template <class Closed>
  int WalkSegments(SegmentLevel level, Closed closed) const;
  int WordAt(int character) const;
  TextRange WordsOf(SegmentLevel level, int segment) const;
  void CopyToDrawingSegments(SegmentLevel level);

  std::vector<uint8_t> m_flags;  ///< One byte for each character, up to the last one that has a mark.
  std::array<int32_t, 3> m_counts{};
  int32_t m_characterCount = 0;
};

}  // namespace pondra

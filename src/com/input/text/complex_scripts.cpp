/*
 * Readies text whose characters cannot simply be set side by side: it detects combining marks,
 * splits a Thai vowel in place, and marks the left-to-right runs of right-to-left lines. No state
 * is kept between calls. The split changes the length of the text, so anything indexed by
 * character, such as the run marks, has to be made from the text as it stands afterwards.
 */
#include "com/input/text/complex_scripts.h"

#include <unicode/ubidi.h>

#include <algorithm>
#include <span>

#include "com/input/text/cleaning.h"
#include "model/api/labels.h"

namespace pondra {
namespace {

constexpr char16_t c_moMa = u'\u0E21';
constexpr char16_t c_saraAa = u'\u0E32';
constexpr char16_t c_saraAm = u'\u0E33';
constexpr char16_t c_nikhahit = u'\u0E4D';

bool IsCombiningMark(char16_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

/// False when the line cannot be analysed.
bool MarkLeftToRightRuns(std::u16string_view line, std::span<uint8_t> marks) {
  constexpr UBiDiLevel c_rightToLeftParagraph = 1;
  const auto length = static_cast<int32_t>(line.size());
  UErrorCode status = U_ZERO_ERROR;
  const icu::LocalUBiDiPointer paragraph(ubidi_openSized(length, 0, &status));
  ubidi_setPara(paragraph.getAlias(), line.data(), length, c_rightToLeftParagraph, nullptr, &status);
  if (U_FAILURE(status)) return false;
  // A line wholly from right to left needs no marks and counts as a success.
  if (ubidi_getDirection(paragraph.getAlias()) == UBIDI_RTL) return true;

  const int32_t runs = ubidi_countRuns(paragraph.getAlias(), &status);
  for (int32_t run = 0; U_SUCCESS(status) && run < runs; ++run) {
    int32_t start = 0;
    int32_t runLength = 0;
    if (ubidi_getVisualRun(paragraph.getAlias(), run, &start, &runLength) != UBIDI_LTR) continue;
    // `start` is an index into the line as stored, not as shown. A run of one character gets both
    // marks on that character, which is why they are or-ed in.
    marks[start] |= PondraEngine::MeasuredText::c_runStart;
    marks[start + runLength - 1] |= PondraEngine::MeasuredText::c_runEnd;
  }
  return U_SUCCESS(status);
}

}  // namespace

bool HasCombiningMarks(std::u16string_view text) { return std::ranges::any_of(text, IsCombiningMark); }

bool DecomposeThaiSaraAm(const AdvanceOf& advanceOf, std::u16string& text) {
  const std::optional<int32_t> consonant = advanceOf(c_moMa);
  const std::optional<int32_t> mark = advanceOf(c_nikhahit);
  // A font that gives the mark the same advance as a full consonant is taken not to draw it as a
  // mark.
  if (text.empty() || !consonant || !mark || consonant == mark) return false;

  for (size_t vowel = text.find(c_saraAm); vowel != text.npos; vowel = text.find(c_saraAm, vowel)) {
    // Steps back over the characters without advance, which are the consonant's marks. For U+0E19
    // U+0E49 U+0E33 the vowel is at 2 and the insertion point at 1, giving U+0E19 U+0E4D U+0E49
    // U+0E32.
    size_t firstMark = vowel;
    while (firstMark > 0 && advanceOf(text[firstMark - 1]) == 0) --firstMark;
    text[vowel] = c_saraAa;
    text.insert(firstMark, 1, c_nikhahit);
  }
  return true;
}

std::vector<uint8_t> ReorderRightToLeft(std::u16string_view text) {
  std::vector<uint8_t> marks(text.size());
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(c_lineMark, start), text.size());
    // The marks are passed from `start` on, so that indices within the line land on the right
    // characters of the text.
    if (end > start && !MarkLeftToRightRuns(text.substr(start, end - start), std::span(marks).subspan(start)))
      return {};
    start = end + 1;
  }
  if (std::ranges::count(marks, 0) == std::ssize(marks)) marks.clear();
  return marks;
}

}  // namespace pondra

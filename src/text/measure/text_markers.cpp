/*
 * Marks out and finds the cells behind a label's text that keep its full form while a shorter one
 * is in use. WriteTextEndMarkers sets two markers behind the text, FillTextEndMarkers extends them
 * after a shortening, and ScanTextEndMarkers works out both areas from the cell where the markers
 * stop. The markers must therefore run unbroken up to the saved copy.
 */
#include "text/measure/text_markers.h"

#include <algorithm>

namespace pondra {
namespace {

/// Counts as an end marker wherever one is looked for or wiped.
constexpr char16_t c_textFillMarker = 0xFFFE;

/// The markers that follow a text at its full length.
constexpr int c_numEndMarkers = 2;

bool IsMarker(char16_t character) { return character == c_textEndMarker || character == c_textFillMarker; }

void WriteMarkers(Eng& eng, int first, int last) {
  for (int cell = first; cell <= last; ++cell) eng.labelStore().LabelCharArray.GrowTo(cell) = c_textEndMarker;
}

}  // namespace

std::optional<AbbreviationRoom> ScanTextEndMarkers(const Eng& eng, int ilab) {
  const TextSpan text = GetLabelCharRange(eng, ilab);
  if (text.length() <= 0) return std::nullopt;

  int savedFirst = text.last + 1;
  while (IsMarker(eng.labelStore().LabelCharArray.GetOr(savedFirst))) ++savedFirst;
  if (savedFirst == text.last + 1) return std::nullopt;

  // A text at cells 1 to 5 has markers at 6 and 7 and its copy from 8. Cut to three characters, it
  // has markers from 4 to 7; the scan still stops at 8, so the slot is 1 to 5 and the copy 8 to
  // 12.
  const TextSpan slot = {text.first, savedFirst - c_numEndMarkers - 1};
  return AbbreviationRoom{slot, {savedFirst, savedFirst + slot.length() - 1}};
}

bool HasTextEndMarker(const Eng& eng, int ilab) {
  const PerItemVector<char16_t>& characters = eng.labelStore().LabelCharArray;
  const TextSpan text = GetLabelCharRange(eng, ilab);
  // The second marker alone could be the first of a one-letter neighbour's.
  return text.length() > 0 && IsMarker(characters.GetOr(text.last + 1)) &&
         characters.GetOr(text.last + c_numEndMarkers) == c_textEndMarker;
}

void WriteTextEndMarkers(Eng& eng, int ilab) {
  const TextSpan text = GetLabelCharRange(eng, ilab);
  if (text.length() > 0) WriteMarkers(eng, text.last + 1, text.last + c_numEndMarkers);
}

void FillTextEndMarkers(Eng& eng, int ilab, int slotLast) {
  const TextSpan text = GetLabelCharRange(eng, ilab);
  if (text.length() <= 0 || text.last > slotLast) return;
  WriteMarkers(eng, text.last + 1, std::max(slotLast + 1, text.last + c_numEndMarkers));
}

void ClearTextEndMarkers(Eng& eng, int ilab) {
  PerItemVector<char16_t>& characters = eng.labelStore().LabelCharArray;
  const TextSpan text = GetLabelCharRange(eng, ilab);
  // The reach follows from the present length, so the full text must be back in place: a text of
  // five at cells 1 to 5, cut to one, would give 1 + 5 = 6 and miss the marker at 7.
  const int last = std::min(text.last + AbbreviationRoomSize(text.length()), characters.size());
  for (int cell = text.last + 1; cell <= last; ++cell) {
    if (IsMarker(characters[cell])) characters[cell] = 0;
  }
}

void ClearAllTextMarkers(Eng& eng) { std::ranges::replace_if(eng.labelStore().LabelCharArray, IsMarker, u'\0'); }

}  // namespace pondra

#pragma once

namespace pondra {

class Eng;

/// How the labels' texts lie in `LabelCharArray`.
enum class TextOrder {
  Overlapping = 0,  ///< Some overlap, or are out of order.
  Shared = 1,       ///< In order, but some neighbours share one text.
  WithGaps = 2,
  Packed = 3,
};

TextOrder CheckLabelCharRangesOrdered(const Eng& eng);

/// Closes the gaps between texts that are in order.
void RepackLabelTexts(Eng& eng);

/// Gives every label cells of its own.
void SeparateLabelTexts(Eng& eng);

/// Wipes the marks that stand behind abbreviated texts.
void ClearAllTextMarkers(Eng& eng);

/// Copies the label's text behind the used part of the character store, and makes the copy its text.
void MoveLabelTextToEnd(Eng& eng, int ilab);

}  // namespace pondra

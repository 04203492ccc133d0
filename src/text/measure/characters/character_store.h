#pragma once

#include <cstdint>

#include "engine/store/label_store.h"

// Moves the labels' texts about in `LabelCharArray`. An empty text stays empty wherever it is put. A label's split
// names a cell, so a label whose text has moved must be measured again before it is laid out.

namespace pondra {

enum class Remeasure : bool { No, Yes };

/// Gives the label these cells as its text, and forgets the current label.
void SetLabelRangeAndMeasure(Eng& eng, int ilab, TextSpan text, Remeasure remeasure);

/// Sets the used length of the array, `m_numLabChars`, and notes it in the capacity table.
void SetUsedLabelChars(Eng& eng, int32_t count);

/// Copies characters to the cells from `first` on, which may overlap theirs. The array grows as needed.
void CopyLabelChars(Eng& eng, TextSpan source, int first);

/// Gives the label a copy of its text in the cells from `first` on. The used length stays.
void MoveLabelText(Eng& eng, int ilab, int first);

/// Gives the label a copy of its text behind the used part. With the engine's error code set, the cells are only
/// counted.
void MoveLabelTextToEnd(Eng& eng, int ilab);

/// How the labels' texts lie in the array.
enum class TextOrder {
  Overlapping = 0,  ///< Some overlap, or are out of order.
  Shared = 1,       ///< In order, but some neighbours share one text.
  WithGaps = 2,
  Packed = 3,  ///< Also when there are fewer than two labels.
};

TextOrder CheckLabelCharRangesOrdered(const Eng& eng);

/// Closes the gaps between texts that are in order.
void RepackLabelTexts(Eng& eng);

/// Gives every label cells of its own. With the engine's error code set it gives up, clears the code and turns
/// abbreviation off, since that would write into another label's text.
void SeparateLabelTexts(Eng& eng);

}  // namespace pondra

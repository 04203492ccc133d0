#pragma once

#include "engine/store/label_store.h"

// Moves the labels' texts about in `LabelCharArray`, and measures a label whose text it has given other cells.

namespace pondra {

enum class Remeasure : bool { No, Yes };

/// Gives the label these cells as its text, forgets the current label, and measures the label again if asked.
void SetLabelRangeAndMeasure(Eng& eng, int ilab, TextSpan text, Remeasure remeasure);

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

#pragma once

#include <cstdint>

#include "engine/store/label_store.h"

// Writes the labels' texts into `LabelCharArray`. An empty text stays empty wherever it is put. A label's split names
// a cell, so a label whose text has moved must be measured again before it is laid out.

namespace pondra {

/// Gives the label these cells as its text, and forgets the current label.
void SetLabelCharRange(Eng& eng, int ilab, TextSpan text);

/// Sets the used length of the array, `m_numLabChars`, and notes it in the capacity table.
void SetUsedLabelChars(Eng& eng, int32_t count);

/// Copies characters to the cells from `first` on, which may overlap theirs. The array grows as needed.
void CopyLabelChars(Eng& eng, TextSpan source, int first);

/// Gives the label a copy of its text in the cells from `first` on. The used length stays.
void MoveLabelText(Eng& eng, int ilab, int first);

/// Gives the label a copy of its text behind the used part. With the engine's error code set, the cells are only
/// counted.
void MoveLabelTextToEnd(Eng& eng, int ilab);

}  // namespace pondra

#pragma once

#include <cstdint>

#include "engine/store/label_store.h"

// Measures of some of a label's characters, given as cells within its text. Each makes the label current, and measures
// at the size that its block has then. Heights are from the baseline.

namespace pondra {

/// The lowest bottom and the highest top of the glyphs; 1.5 and -0.5 text heights when there are none.
double LabelCharsMinY(Eng& eng, int ilab, TextSpan characters);
double LabelCharsMaxY(Eng& eng, int ilab, TextSpan characters);

/// The width of the glyphs alone.
double MeasureGlyphWidths(Eng& eng, int ilab, TextSpan characters);

/// The width of the characters with their kerning, at the font's character spacing.
double MeasureLineWidth(Eng& eng, int ilab, TextSpan characters);

/// The same at the block's `layoutSpacing`.
double MeasureCharRangeWidth(Eng& eng, int ilab, TextSpan characters);

/// The character that reaches beyond `limit` from the start of the first one; the last when none does, and 0 when there
/// are none.
int CharIndexAtWidth(Eng& eng, int ilab, TextSpan characters, double limit);

/// A stretch of the baseline, both ends included.
struct BaselineStretch {
  double left = 0.0;
  double right = 0.0;
};

/// Whether a label is set on one line or broken at its split.
enum class TextLines : int8_t { One = 0, Split = 1 };

/// The lowest bottom of the last line, and the highest top of the first, within `window`, when that line covers `line`
/// with the margin `g_labelBuffer`. 0 when no character lies there.
double SecondLineCharsMinY(Eng& eng, int ilab, TextLines lines, BaselineStretch line, BaselineStretch window);
double FirstLineCharsMaxY(Eng& eng, int ilab, TextLines lines, BaselineStretch line, BaselineStretch window);

}  // namespace pondra

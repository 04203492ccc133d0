#pragma once

#include <cstdint>

namespace pondra {

class Eng;

/// The number of labels that repeat along a line or a street; 1 when its labels do not repeat.
int32_t GetFeatureLabelRepeatCount(const Eng& eng, int iftr);

/// The width of one word space at a position.
double GetWordSpaceWidth(Eng& eng, int ilab, int ipos);

/// Fills `WordWidthTable` with the widths of a street label's words at a position, 0 for none, and returns their
/// number.
int MeasureLabelWords(Eng& eng, int ilab, int ipos);

}  // namespace pondra

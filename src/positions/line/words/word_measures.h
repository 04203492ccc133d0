#pragma once

#include <cstdint>

namespace pondra {

class Eng;

/// The number of labels that repeat along a line or a street; 1 when its labels do not repeat.
int32_t GetFeatureLabelRepeatCount(const Eng& eng, int iftr);

/// The width of one word space at a position.
double GetWordSpaceWidth(Eng& eng, int ilab, int ipos);

}  // namespace pondra

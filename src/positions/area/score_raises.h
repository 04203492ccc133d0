#pragma once

#include <cstdint>

// What the form of a label adds to its cost on the local grid of its area. Results saturate at `c_maxScore`.

namespace pondra {

class Eng;

/// Centred lines come first: text that is flush left costs a tenth more, flush right a fifth. `justification` is a
/// number for `JustIdOf`.
[[nodiscard]] int32_t RaiseScoreByJustification(int justification, int32_t score);

/// Spread text should span its area: the less of the area's width it takes, the more it costs, up to five times.
[[nodiscard]] int32_t RaiseScoreByWidthRatio(int32_t score, double boxWidth, double areaWidth);

/// The same for the label in the search box and its own area, if its characters are spread; otherwise `score`.
[[nodiscard]] int32_t RaiseScoreOfSpreadText(const Eng& eng, int ilab, int32_t score);

}  // namespace pondra

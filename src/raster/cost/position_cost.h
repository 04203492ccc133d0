#pragma once

#include <cstdint>

namespace pondra {

class Eng;

/// Which rasters a scoring sums.
enum class ScoreMode { Full = 0, Features = 2 };

/// Scores the plain footprint of a label at a position. The sums stay in the `ScoreState`.
int32_t RasterScoreTrialPosition(Eng& eng, int ilab, int ipos, ScoreMode mode);

}  // namespace pondra

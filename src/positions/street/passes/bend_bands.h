#pragma once

#include <array>
#include <optional>
#include <vector>

namespace pondra {

class Eng;

/// Looks for a free stretch of the street, straight ones first, and makes it the first and the chosen position of the
/// label. Returns 1, or 0 when there is none; position 1 is overwritten either way. The label and its feature must be
/// out of the rasters. A label without positions gets none.
[[nodiscard]] int SearchStreetPositionAlongLine(Eng& eng, int ilab);

/// What one sweep along the street found at each whole percentage of its length, 0 to 100.
struct PercentMasks {
  static constexpr int c_numPercents = 101;

  std::array<bool, c_numPercents> inBand{};  ///< The text's sharpest bend there lies in the band swept for.
  std::array<bool, c_numPercents> clear{};   ///< It covers nothing there.
};

/// The percentages that a sweep tries, from the middle of the street outwards in steps of `step` (at least 1): 50, then
/// 50 - step, 50 + step, 50 - 2 step, ... while they lie within 0..100.
std::vector<int> SweepPercentages(int step);

/// The percentage in the band whose clear run reaches furthest on its shorter side, counting itself; the lower one of
/// equals. Runs go over whole percentages, so after a sweep in steps above 1 they are all 1 long. Nothing when no
/// percentage is both in the band and clear.
std::optional<int> PickCentredFreePercentage(const PercentMasks& masks);

}  // namespace pondra

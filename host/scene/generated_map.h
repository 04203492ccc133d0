#pragma once

#include <cstdint>
#include <string>

// Made-up maps for measuring the engine: the same seed gives the same map, and a map of four times the features covers
// four times the area, so that its labels are as crowded as those of a smaller one.

namespace pondra::host {

enum class GeneratedKind : int8_t {
  /// Named places, scattered evenly and crowded: one in ten a city, the rest towns.
  Points = 1,
  /// A grid of streets in pieces from one crossing to the next, every fifth an avenue. A street keeps its name for
  /// three
  /// to six blocks, so the number of names grows with the number of pieces.
  Streets = 2,
};

struct MapRecipe {
  GeneratedKind kind = GeneratedKind::Points;
  /// Points: exactly this many. Streets: the nearest grid of 2 x rows x columns pieces, with five columns to four rows.
  int32_t count = 0;
  uint64_t seed = 1;
};

/// The least and the most features of a generated map.
inline constexpr int32_t c_minGeneratedCount = 1;
inline constexpr int32_t c_maxGeneratedCount = 10'000'000;

/// The scene as JSON, in the form that docs/scenes.md describes, with one feature a line. Its quality is left to the
/// scene's default. A count outside the limits above is taken as the nearest limit.
std::string GeneratedSceneJson(const MapRecipe& recipe);

}  // namespace pondra::host

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pondra {

class Eng;

/// What the capacity table keeps account of.
enum class CapacityItem : int32_t {
  Features = 1,
  Labels = 2,
  LandSeaAreas = 3,
  TotalFeaturePoints = 4,
  TotalLabelCharacters = 5,
  TotalTrialPositions = 6,
  FeaturePoints = 7,
  LabelCurvePoints = 8,
  LabelCharacters = 9,
  LabelTrialPositions = 10,
  Nodes = 11,
  TotalNodeLinks = 12,
  NodeLinks = 13,
  FeatureLabels = 14,
  MapBoundsPixels = 15,
  Strategies = 16,
  StrategyCharacters = 17,
  StrategyOperators = 18,
  Fonts = 19,
  FontCharacters = 20,
};

/// The account of one item.
struct CapacityEntry {
  bool hit = false;  ///< A use has exceeded the limit.
  int32_t limit = 0;
  int32_t use = 0;      ///< The largest so far.
  int32_t percent = 0;  ///< The use against the limit, as last reported.
  int32_t events = 0;
};

/// How much of each of the engine's stores the run has used.
struct CapacityTable {
  static constexpr size_t c_numItems = 22;

  CapacityEntry& operator[](CapacityItem item) { return entries[static_cast<size_t>(item) - 1]; }
  const CapacityEntry& operator[](CapacityItem item) const { return entries[static_cast<size_t>(item) - 1]; }

  std::array<CapacityEntry, c_numItems> entries{};
};

/// Notes a use of an item. One above the limit counts as the limit, and as a hit.
void RecordCapacityUse(Eng& eng, CapacityItem item, int32_t value);

/// Counts, up to 999, that an item needed special handling.
void CountCapacityEvent(Eng& eng, CapacityItem item);

/// Notes that an item has run out, and makes its number the engine's error code.
void MarkCapacityLimitHit(Eng& eng, CapacityItem item);

}  // namespace pondra

/*
 * Turns the host's choices for area labels into the fields that placement reads, and answers
 * questions about the chosen placement code. Ranks arrive as one number per position or direction,
 * with 0 for excluded, and become lists with the best first. The placement code and the type 6
 * switch both write placementType, so the order of those calls matters.
 */
#include "model/style/area_placement_properties.h"

#include <algorithm>

#include "geometry/map_transform.h"
#include "support/numeric.h"

namespace pondra {
namespace {

using enum AreaPlacementCode;

/// Each direction around an area covers two zones.
constexpr size_t c_numDirections = c_numZones / 2;

/// The indices of the ranks that are not 0: the lowest rank first, and of equal ranks the lower index.
std::vector<int32_t> IndicesByRank(std::span<const int32_t> ranks) {
  // Ranks {2, 0, 1, 1} give the indices 2, 3, 0; the stable sort keeps 2 ahead of 3.
  std::vector<int32_t> indices;
  for (int32_t index = 0; index < std::ssize(ranks); ++index) {
    if (ranks[index] != 0) indices.push_back(index);
  }
  std::ranges::stable_sort(indices, {}, [ranks](int32_t index) { return ranks[index]; });
  return indices;
}

/// The eight positions on the outline go round clockwise, and the mirror axis runs through the top.
AreaPosition MirrorImage(AreaPosition position) {
  // Values past Left are not on the outline and have no mirror image.
  if (position > AreaPosition::Left) return position;
  constexpr int32_t top = static_cast<int32_t>(AreaPosition::Top);
  // A position k steps after Top lands k steps before it, and the wrap brings results outside the
  // circle back into it.
  return AreaPosition{WrapIndex(2 * top - static_cast<int32_t>(position), c_numDirections)};
}

}  // namespace

AreaLabelPlacementProperties::AreaLabelPlacementProperties(Eng& eng)
    : pondra::LabelPlacementProperties(eng, PlacementType::Area) {
  SetPlacementCode(Horizontal);
}

AreaPlacementCode AreaLabelPlacementProperties::SetPlacementCode(AreaPlacementCode newCode) {
  placementCode = static_cast<int32_t>(newCode);
  // The other codes leave placementType as it was.
  if (newCode == Outside) placementType = PlacementType::AreaAsPoint;
  return newCode;
}

bool AreaLabelPlacementProperties::SetType6(bool on) {
  placementType = on ? PlacementType::SpecialArea : PlacementType::Area;
  return on;
}

void AreaLabelPlacementProperties::SetPositionRanks(std::span<const int32_t> ranks) {
  // If every rank is 0 the list stays empty, which means free placement.
  positionOrder.clear();
  for (const int32_t position : IndicesByRank(ranks)) positionOrder.push_back(AreaPosition{position});
}

void AreaLabelPlacementProperties::SetDirectionRanks(std::span<const int32_t> ranks) {
  zonePreferences.fill(c_noZone);
  size_t numListed = 0;
  // Ranks beyond the last direction are cut off, so at most c_numZones entries are written; those
  // not written keep c_noZone.
  for (const int32_t direction : IndicesByRank(ranks.first(std::min(ranks.size(), c_numDirections)))) {
    // Zones are stored counting from 1. Direction 3 gives zones 7 and 6; direction 0 gives zone 1
    // and, through the wrap, the last one.
    zonePreferences[numListed++] = 2 * direction + 1;
    zonePreferences[numListed++] = WrapIndex(2 * direction - 1, c_numZones) + 1;
  }
}

void AreaLabelPlacementProperties::Transform(const MapTransform& transform) {
  pondra::LabelPlacementProperties::Transform(transform);
  transform.MapLengths(areaDistance);
}

bool AreaLabelPlacementProperties::IsOffsetPlacement() const {
  return code() == HorizontalOrOutside || code() == StraightOrOutside || code() == CurvedOrOutside ||
         code() == Outside || code() == FixedHorizontalOrOutside || code() == FixedStraightOrOutside;
}

void AreaLabelPlacementProperties::MirrorPlacement() {
  MirrorZones();
  // Each entry is replaced where it stands, so the order of preference survives.
  for (AreaPosition& position : positionOrder) position = MirrorImage(position);
}

// PlacedLabel::GetAverageWordGap asks this too: on a mirrored map, true keeps it from reflecting
// the word gaps.
bool AreaLabelPlacementProperties::AllowsOverlapDeletion() const {
  return code() == Curved || code() == CurvedOrOutside || code() == CurvedOnly;
}

bool AreaLabelPlacementProperties::IsHorizontalPlacement() const {
  return code() == Horizontal || code() == HorizontalOrOutside || code() == Outside || code() == FixedHorizontal ||
         code() == FixedHorizontalOrOutside;
}

}  // namespace pondra

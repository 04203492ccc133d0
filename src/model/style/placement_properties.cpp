/*
 * Gives a class's placement settings their defaults and admits the host's values to them. The
 * setters here clamp, filter or cast their input, and those that return a value return what was
 * stored, not what was asked for. Transform and MirrorZones rewrite the same fields in place, so
 * each call acts on the result of the one before.
 */
#include "model/style/placement_properties.h"

#include <algorithm>

#include "engine/eng.h"
#include "engine/engine_objects.h"
#include "engine/engine_options.h"
#include "geometry/map_transform.h"
#include "model/style/stacking_properties.h"
#include "text/fitting/strategy_list.h"

namespace pondra {
namespace {

/// From the middle of the line outwards.
constexpr ZonePreferences c_lineZones{8, 9, 7, 10, 6, 11, 5, 12, 4, 13, 3, 14, 2, 15, 1, 16};

/// From the upper right, where a label is easiest to read, round both ways.
constexpr ZonePreferences c_aroundZones{5, 4, 6, 3, 7, 2, 8, 1, 9, 16, 10, 15, 11, 14, 12, 13};
constexpr ZonePreferences c_aroundZonesOfMirroredMap{12, 13, 11, 14, 10, 15, 9, 16, 8, 1, 7, 2, 6, 3, 5, 4};

/// The mirror image of each zone. The axis runs between zones 2 and 3, and between 10 and 11.
constexpr std::array<int32_t, c_numZones + 1> c_mirroredZones{c_noZone, 4,  3,  2, 1, 16, 15, 14, 13,
                                                              12,       11, 10, 9, 8, 7,  6,  5};

const ZonePreferences& DefaultZones(const Eng& eng, PlacementType type) {
  if (type == PlacementType::Line) return c_lineZones;
  return eng.options().m_mirrored ? c_aroundZonesOfMirroredMap : c_aroundZones;
}

}  // namespace

// The mirrored option is read once, for the default zones; changing it later does not touch them.
// The AsPoint casts rely on m_featureType, because placementType is an open setting.
LabelPlacementProperties::LabelPlacementProperties(Eng& eng, PlacementType type)
    : m_engine(eng), m_featureType(type), m_creationNumber(++eng.objects().m_numPropertiesMade) {
  placementType = type;
  zonePreferences = DefaultZones(eng, type);
}

int32_t LabelPlacementProperties::SetLabelWeight(int32_t weight) {
  return labelWeight = std::clamp(weight, 0, c_maxLabelWeight);
}

int32_t LabelPlacementProperties::SetPriority(int32_t wanted) {
  return priority = std::clamp(wanted, 1, c_maxLabelPriority);
}

// An object of another implementation is stored as null, just like a null argument, and that turns
// stacking off.
PondraEngine::StackingProperties* LabelPlacementProperties::SetStackingProperties(
    PondraEngine::StackingProperties* stacking) {
  return stackingProperties = dynamic_cast<StackingProperties*>(stacking);
}

SeparatorType LabelPlacementProperties::GetSeparatorType(char16_t character) const {
  return stackingProperties ? stackingProperties->GetSeparatorType(character) : SeparatorType::None;
}

PondraEngine::StackingProperties* LabelPlacementProperties::GetStackingProperties() const { return stackingProperties; }

// The index counts from 0 but zones from 1: index 0 with zone 17 puts c_noZone in first place.
// MirrorZones uses the entries as table indices, so none may exceed c_numZones.
void LabelPlacementProperties::SetZonePreference(int32_t index, int32_t zone) {
  if (index < 0 || index >= c_numZones) return;
  zonePreferences[index] = zone >= 1 && zone <= c_numZones ? zone : c_noZone;
}

void LabelPlacementProperties::SetMinFeatureLength(double minimum, FeatureMeasure measure) {
  minFeatureLength = minimum;
  minFeatureLengthFlag = measure;
}

void LabelPlacementProperties::SetStrategyPriorities(const PondraEngine::StrategyPriorities& priorities) {
  BuildStrategyList(strategies, priorities, placementType);
}

// Only lengths are mapped; percentages such as buffer and compressionLimit hold at any scale.
void LabelPlacementProperties::Transform(const MapTransform& transform) {
  transform.MapLengths(offset.offset, offset.offsetRange, offset.fallbackOffset, offset.fallbackOffsetRange,
                       duplicateRange, minReduction, reductionStep, maxOverrun, minFeatureLength);
}

// Zone 5 becomes 16 and 16 becomes 5, so a second call undoes the first. c_noZone maps to itself.
void LabelPlacementProperties::MirrorZones() {
  for (int32_t& zone : zonePreferences) zone = c_mirroredZones[zone];
}

}  // namespace pondra

// The placement properties that a host sets by name, from text.

#include <string_view>

#include "model/style/line_placement_properties.h"
#include "support/text16.h"

namespace pondra {
namespace {

struct ContourWeightName {
  std::u16string_view name;
  double ContourLabelSettings::*weight;
};

constexpr ContourWeightName c_contourWeightNames[] = {
    {u"contourWgtFeatureRasterScore", &ContourLabelSettings::featureRasterScore},
    {u"contourWgtLabelRasterScore", &ContourLabelSettings::labelRasterScore},
    {u"contourWgtLabelsDeletedScore", &ContourLabelSettings::labelsDeletedScore},
    {u"contourWgtLadderLengthScore", &ContourLabelSettings::ladderLengthScore},
    {u"contourWgtTotalLadderAngleScore", &ContourLabelSettings::totalLadderAngleScore},
    {u"contourWgtMaxLadderAngleScore", &ContourLabelSettings::maxLadderAngleScore},
};

bool ParseFlag(std::u16string_view text) {
  return text.starts_with(u'1') || text.starts_with(u't') || text.starts_with(u'T');
}

/// What cannot be read stays at the front of the text, so every zone after it is left out too.
void SetZonesFromText(LabelPlacementProperties& properties, std::u16string_view text) {
  for (int32_t index = 0; index < c_numZones; ++index) {
    properties.SetZonePreference(index, ConsumeInt(text).value_or(c_noZone));
  }
}

void SetContourWeight(ContourLabelSettings& contour, std::u16string_view name, std::u16string_view text) {
  for (const ContourWeightName& known : c_contourWeightNames) {
    if (known.name == name) contour.*known.weight = ParseTextAsDouble(text);
  }
}

}  // namespace

void LabelPlacementProperties::SetNamedPlacementProperty(const char16_t* name, const char16_t* value) {
  if (!name || !value) return;
  const std::u16string_view key = name;
  if (key == u"isCJK") {
    SetIsCJK(ParseFlag(value));
  } else if (key == u"labelWeight") {
    SetLabelWeight(ParseTextAsInt(value));
  } else if (key == u"neverDelete") {
    SetNeverDelete(ParseFlag(value));
  } else if (key == u"prefZones") {
    SetZonesFromText(*this, value);
  } else if (LineLabelPlacementProperties* line = AsLine(); line && line->contour) {
    SetContourWeight(*line->contour, key, value);
  }
}

}  // namespace pondra

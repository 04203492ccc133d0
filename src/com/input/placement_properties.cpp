/*
 * Fills one engine object from the host's placement settings. The feature type picks the function
 * that makes the object, and the later steps then set values on that same object, so it must exist
 * before they run. The host is read through one wrapper, which reaches both its main and its
 * extension interface and turns distances and point sizes into the engine's units. A setting that
 * is switched off is in most steps written as a neutral value rather than left out.
 */
#include "com/input/placement_properties.h"

#include <algorithm>

#include "com/input/host_placement.h"
#include "com/safe_array.h"

namespace pondra {
namespace {

using namespace PondraEngine;
using Main = HostPlacement::Main;
using Extension = HostPlacement::Extension;

constexpr int32_t c_defaultBufferPercent = 15;
constexpr double c_wholePercent = 100.0;

// The kind decides which properties object is made. A value outside the three cases falls past the
// switch and gives null, which ends the whole conversion.
LabelPlacementProperties* ConvertKindProperties(LabelEngine& engine, const HostPlacement& host, HostFeatureType type) {
  switch (type) {
    case HostFeatureType::Point:
      return ConvertPointProperties(engine, host);
    case HostFeatureType::Line:
      return ConvertLineProperties(engine, host);
    case HostFeatureType::Area:
      return ConvertAreaProperties(engine, host);
  }
  return nullptr;
}

// The index into the result doubles as the host's strategy number, so the order of the engine's
// priorities and the values of `HostStrategy` must agree.
StrategyPriorities ReadStrategyPriorities(const HostPlacement& host) {
  StrategyPriorities priorities;
  for (size_t i = 0; i < priorities.size(); ++i) {
    priorities[i] = AskItem(host.As<Extension>(), &Extension::GetStrategyOrder, static_cast<HostStrategy>(i), 1);
  }
  return priorities;
}

LabelOffset ReadOffset(const HostPlacement& host, HostFeatureType type) {
  LabelOffset offset;
  offset.mode = host.IsSet(&Extension::OffsetsFromGeometry) ? OffsetMode::FromGeometry : OffsetMode::FromSymbolEdge;
  offset.offset = host.Distance(&Main::GetOffset, &Main::GetOffsetUnit);
  const double maxPercent = type == HostFeatureType::Line ? c_wholePercent : host.Get(&Main::GetMaxOffsetPercent);
  // The maximum is a percentage of the offset itself, and the range is what it adds. An offset of
  // 4 with 150 percent gives 150 * 4 * 0.01 - 4 = 2. Below 100 percent the result would be
  // negative, so it is held at 0. Lines use 100 percent and so get no range worth the name.
  offset.offsetRange = std::max(0.0, maxPercent * offset.offset * 0.01 - offset.offset);

  offset.hasFallback = host.IsSet(&Extension::HasSecondOffset);
  if (offset.hasFallback) {
    // The second offset has no unit of its own here and is read in the unit of the first. The host
    // gives it as minimum and maximum, the engine wants start and length: 2 to 5 becomes an offset
    // of 2 with a range of 3. A maximum below the minimum gives a range of 0.
    offset.fallbackOffset = host.Distance(&Extension::GetSecondOffsetMin, &Main::GetOffsetUnit);
    offset.fallbackOffsetRange =
        std::max(0.0, host.Distance(&Extension::GetSecondOffsetMax, &Main::GetOffsetUnit) - offset.fallbackOffset);
  }
  return offset;
}

void ConvertGraticule(const HostPlacement& host, LabelPlacementProperties& properties) {
  // Set before the early return, so that a class that does not follow the graticule still ends
  // with a definite value.
  properties.SetGraticuleAlignment(GraticuleAlignment::None);
  if (!host.IsSet(&Main::FollowsGraticule)) return;

  using enum HostGraticuleAlignment;
  const HostGraticuleAlignment alignment = host.Get(&Extension::GetGraticuleAlignment);
  if (alignment == Straight || alignment == StraightAnyWayUp)
    properties.SetGraticuleAlignment(GraticuleAlignment::Straight);
  if (alignment == Curved || alignment == CurvedAnyWayUp) properties.SetGraticuleAlignment(GraticuleAlignment::Curved);
  // Each host value holds two choices, the shape and whether the text may be upside down. Only the
  // "any way up" values touch the upright setting; with the others it keeps what it had before
  // this function.
  if (alignment == StraightAnyWayUp || alignment == CurvedAnyWayUp) properties.SetKeepUpright(false);
}

void AddSeparator(HostStackingRules& rules, int32_t index, StackingProperties& stacking) {
  BString text;
  VARIANT_BOOL visible = VARIANT_FALSE;
  VARIANT_BOOL forced = VARIANT_FALSE;
  VARIANT_BOOL after = VARIANT_FALSE;
  rules.GetSeparator(index, text.Put(), &visible, &forced, &after);
  // A separator without text is skipped, as the next step reads its first character.
  if (text.View().empty()) return;

  // Only the first UTF-16 unit counts, so a host separator of ", " acts as a comma alone.
  const char16_t character = text.View()[0];
  // A blank is never marked visible, whatever the host says. The other flags are taken over as
  // they are.
  stacking.AddSeparator(character, {.forced = forced == VARIANT_TRUE,
                                    .visible = character != u' ' && visible == VARIANT_TRUE,
                                    .breakAfter = after == VARIANT_TRUE});
}

void ConvertStacking(LabelEngine& engine, const HostPlacement& host, LabelPlacementProperties& properties) {
  // The rules are asked for only when stacking is on. Without them the function returns before it
  // makes a stacking object, and the properties get none from here.
  const auto rules = host.IsTrue(&Main::Stacks) ? AskObject(host.As<Main>(), &Main::GetStackingRules) : nullptr;
  if (!rules) return;

  using enum HostStackJustification;
  // One host value may allow several justifications: `ByPosition` allows all three, `LeftOrRight`
  // allows the two sides but not the centre, and the others allow one each.
  const HostStackJustification wanted = Ask(rules, &HostStackingRules::GetJustification);
  StackingProperties* const stacking = engine.CreateStackingPropertiesWith({
      .maxLines = Ask(rules, &HostStackingRules::GetMaxLines),
      .minCharsPerLine = Ask(rules, &HostStackingRules::GetMinLineLength),
      .maxCharsPerLine = Ask(rules, &HostStackingRules::GetMaxLineLength),
      .justifyLeft = wanted == ByPosition || wanted == LeftOrRight || wanted == Left,
      .justifyCentre = wanted == ByPosition || wanted == Centred,
      .justifyRight = wanted == ByPosition || wanted == LeftOrRight || wanted == Right,
  });
  for (int32_t i = 0, count = Ask(rules, &HostStackingRules::GetSeparatorCount); i < count; ++i)
    AddSeparator(*rules, i, *stacking);
  properties.SetStackingProperties(stacking);
}

void ConvertAbbreviation(LabelEngine& engine, const HostPlacement& host, LabelPlacementProperties& properties) {
  AbbreviationMode mode = AbbreviationMode::None;
  if (host.IsSet(&Main::Abbreviates)) {
    // A dictionary is used only when the engine finds one by that name. A negative index leaves
    // the mode at `None`, unless dropping letters is on.
    if (const int32_t index = engine.FindDictionary(AskText(host.As<Main>(), &Main::GetDictionaryName)); index >= 0) {
      properties.SetDictionaryIndex(index);
      mode = AbbreviationMode::Dictionary;
    }
    // Dropping letters wins over the dictionary as the mode, but an index set above stays in the
    // properties.
    if (host.IsSet(&Main::DropsLetters)) mode = AbbreviationMode::Truncation;
  }
  properties.SetAbbreviation(mode);
}

void ConvertShrinking(const HostPlacement& host, LabelPlacementProperties& properties) {
  // When shrinking is off, both steps and the smallest size are 0 and the width limit is 100
  // percent, so values the host still holds for them have no effect.
  const bool shrinks = host.IsTrue(&Main::Shrinks);
  properties.SetMinReductionFactor(shrinks ? host.Points(host.Get(&Main::GetMinFontSize)) : 0.0);
  properties.SetReductionStep(shrinks ? host.Points(host.Get(&Main::GetFontSizeStep)) : 0.0);
  properties.SetCompressionLimit(shrinks ? host.Get(&Main::GetMinCharacterWidth) : c_wholePercent);
  properties.SetCompressionStep(shrinks ? host.Get(&Main::GetCharacterWidthStep) : 0.0);
}

void ConvertConflictRules(const HostPlacement& host, LabelPlacementProperties& properties) {
  properties.SetNeverDelete(host.IsSet(&Main::IsNeverRemoved));
  // A duplicate range of 0 stands for duplicates being kept; the host's distance is not read then.
  properties.SetDuplicateRange(host.IsSet(&Main::RemovesDuplicates)
                                   ? host.Distance(&Main::GetDuplicateDistance, &Extension::GetDuplicateDistanceUnit)
                                   : 0.0);
  properties.SetBackground(host.IsSet(&Main::IsBackground));
  properties.SetLabelBuffer(host.Get(&Main::GetBuffer, c_defaultBufferPercent));
  properties.SetBufferMode(host.IsSet(&Extension::IsBufferStrict));
  // For a minimum size of 0 the setter is not called at all. Otherwise the same number is passed
  // as a length or an area, as the flag says.
  if (host.Get(&Main::GetMinFeatureSize) != 0.0) {
    properties.SetMinFeatureLength(
        host.Distance(&Main::GetMinFeatureSize, &Extension::GetMinFeatureSizeUnit),
        host.IsSet(&Extension::IsMinFeatureSizeAnArea) ? FeatureMeasure::Area : FeatureMeasure::Length);
  }
}

void ConvertNamedProperties(const HostPlacement& host, LabelPlacementProperties& properties) {
  const auto set =
      AskObject(Query<HostNamedPropertiesSource>(host.As<Main>()), &HostNamedPropertiesSource::GetNamedProperties);
  const int32_t count = Ask(set, &HostNamedPropertySet::GetCount);
  // Leaves before `set` is dereferenced below, when there is nothing to copy.
  if (count <= 0) return;

  Variant nameList;
  Variant valueList;
  set->GetAll(nameList.Put(), valueList.Put());
  const SafeArray<BSTR> names(nameList.Get());
  const SafeArray<VARIANT> values(valueList.Get());
  // The host gives the count and the two arrays separately, so the smallest of the three bounds
  // the loop: a count of 5 with 4 names and 3 values reads 3 pairs. A value that has no text form
  // is skipped, and the rest still go in.
  for (size_t i = 0; i < std::min({static_cast<size_t>(count), names.Size(), values.Size()}); ++i) {
    if (const auto text = VariantToText(values[i])) properties.SetNamedPlacementProperty(names[i], text->c_str());
  }
}

}  // namespace

LabelPlacementProperties* ConvertLabelProperties(LabelEngine& engine, HostPlacementProperties* hostProperties,
                                                 IHostTransformation* transformation) {
  const HostPlacement host(hostProperties, transformation);
  const HostFeatureType type = host.Get(&Main::GetFeatureType);
  LabelPlacementProperties* const properties = ConvertKindProperties(engine, host, type);
  if (!properties) return nullptr;

  properties->SetStrategyPriorities(ReadStrategyPriorities(host));
  properties->SetOffset(ReadOffset(host, type));
  ConvertGraticule(host, *properties);
  ConvertStacking(engine, host, *properties);
  ConvertAbbreviation(engine, host, *properties);
  ConvertShrinking(host, *properties);
  ConvertConflictRules(host, *properties);
  ConvertNamedProperties(host, *properties);
  return properties;
}

}  // namespace pondra

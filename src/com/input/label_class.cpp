#include "com/input/label_class.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "com/host_calls.h"
#include "com/input/font_metrics.h"
#include "com/input/placement_properties.h"
#include "com/input/text_background.h"
#include "pondra/reference_scale.h"

namespace pondra {
namespace {

constexpr double c_normalPercent = 100.0;

/// Text larger than this, in points on paper, is no label: laying out its characters would leave the range of numbers.
constexpr double c_largestTextPoints = 10000.0;

/// The font that a symbol selects when it draws.
LOGFONTW FontOf(const ComPtr<HostTextSymbol>& symbol, IHostTransformation* transformation) {
  const SymbolContext context(Query<HostSymbolDrawing>(symbol), transformation);
  const HFONT font = SelectObject(context.Get(), GetStockObject(DEFAULT_GUI_FONT));
  LOGFONTW description;
  GetObjectW(font, &description);
  SelectObject(context.Get(), font);
  return description;
}

/// Classes of one font share its measures.
FontMetricsEx* MetricsSourceFor(OverposterState& state, const LOGFONTW& font, bool kerning) {
  for (const std::shared_ptr<FontMetricsEx>& known : state.m_fontMetricsCache) {
    if (known->UsesKerning() == kerning && known->SameFont(font)) return known.get();
  }
  return state.m_fontMetricsCache.emplace_back(std::make_shared<FontMetricsEx>(font, kerning)).get();
}

/// The engine's font size is the height of the character cell, which is more than the host's size.
PondraEngine::Font& CreateClassFont(OverposterState& state, const ComPtr<HostTextSymbol>& symbol) {
  IHostTransformation* const transformation = state.m_displayTransformation.Get();
  const auto formatted = Query<HostFormattedTextSymbol>(symbol);
  const double size = PointsToMap(transformation, Ask(symbol, &HostTextSymbol::GetSize));
  const bool kerning = IsSet(formatted, &HostFormattedTextSymbol::UsesKerning, VARIANT_TRUE);

  PondraEngine::FontMetrics* const metrics = state.m_engine->CreateFontMetrics();
  metrics->SetMetricsSource(MetricsSourceFor(state, FontOf(symbol, transformation), kerning));
  PondraEngine::Font& font = *state.m_engine->CreateFont({
      .size = size,
      .metrics = metrics,
      .widthFactor = Ask(formatted, &HostFormattedTextSymbol::GetCharacterWidth, c_normalPercent) * 0.01,
      .hostValue = RgbOf(AskObject(symbol, &HostTextSymbol::GetColor)),
  });
  font.SetSize(size * font.GetLineSpacingFactor());
  return font;
}

/// Returns the gap between characters. Arabic letters join, so they get none.
double ApplyCharacterSpacing(PondraEngine::Font& font, double percent, PrimaryLanguage language) {
  if (percent == 0.0 || language == PrimaryLanguage::Arabic) return 0.0;
  const double gap = font.DefaultWordSpacing() * percent * 0.01 * font.GetWidthFactor();
  font.SetCharacterSpacing(gap);
  return gap;
}

void ApplyWordSpacing(PondraEngine::Font& font, double percent, double characterGap) {
  const double unit = font.DefaultWordSpacing();
  const double extra = percent != c_normalPercent ? (unit * percent * 0.01 - unit) * font.GetWidthFactor() : 0.0;
  font.SetWordSpacing(std::max(font.GetSpaceWidth(), font.GetSpaceWidth() + 2.0 * characterGap + extra));
}

PondraEngine::Font& ConvertFont(OverposterState& state, const ComPtr<HostTextSymbol>& symbol,
                                const PondraEngine::LabelPlacementProperties& properties) {
  IHostTransformation* const transformation = state.m_displayTransformation.Get();
  const auto formatted = Query<HostFormattedTextSymbol>(symbol);
  PondraEngine::Font& font = CreateClassFont(state, symbol);

  const double gap = ApplyCharacterSpacing(font, Ask(formatted, &HostFormattedTextSymbol::GetCharacterSpacing),
                                           state.language.language);
  if (!properties.GetStretchWordSpacing())
    ApplyWordSpacing(font, Ask(formatted, &HostFormattedTextSymbol::GetWordSpacing), gap);
  font.SetLeading(PointsToMap(transformation, Ask(formatted, &HostFormattedTextSymbol::GetLeading)));

  const auto mask = Query<HostTextMask>(symbol);
  if (Ask(mask, &HostTextMask::GetMaskStyle) == HostMaskStyle::Halo)
    font.SetExtraExtent(PointsToMap(transformation, Ask(mask, &HostTextMask::GetMaskSize)));
  return font;
}

PondraEngine::BoxProperties* ConvertBox(OverposterState& state, const PondraEngine::BoxDescription& description,
                                        const PondraEngine::Font& font) {
  if (description.type == PondraEngine::BoxType::None) return nullptr;
  PondraEngine::BoxProperties* const box = state.m_engine->CreateBoxProperties(description);
  box->SetMarginScale(font.GetLineSpacingFactor());
  return box;
}

/// False when a measure of the text symbol that the class reads would give numbers that are not finite: a size that is
/// not a number or beyond any label's, or a measure that is not finite as given or in map units. The character spacing
/// is read only where the language lets characters stand apart, the word spacing only where the class does not stretch
/// it, and the mask size only for a halo; each counts only then. The size and the leading are tested as given, in
/// points, since the results hand them back as they stand even where the host cannot convert them to map units.
bool HasUsableMeasures(const ComPtr<HostTextSymbol>& symbol, IHostTransformation* transformation,
                       const PondraEngine::LabelPlacementProperties& properties, PrimaryLanguage language) {
  const auto formatted = Query<HostFormattedTextSymbol>(symbol);
  const auto mask = Query<HostTextMask>(symbol);
  if (!(std::abs(Ask(symbol, &HostTextSymbol::GetSize)) <= c_largestTextPoints)) return false;
  const bool halo = Ask(mask, &HostTextMask::GetMaskStyle) == HostMaskStyle::Halo;
  const std::pair<bool, double> measures[] = {
      {true, PointsToMap(transformation, Ask(symbol, &HostTextSymbol::GetSize))},
      {true, Ask(formatted, &HostFormattedTextSymbol::GetCharacterWidth, c_normalPercent)},
      {language != PrimaryLanguage::Arabic, Ask(formatted, &HostFormattedTextSymbol::GetCharacterSpacing)},
      {!properties.GetStretchWordSpacing(), Ask(formatted, &HostFormattedTextSymbol::GetWordSpacing, c_normalPercent)},
      {true, Ask(formatted, &HostFormattedTextSymbol::GetLeading)},
      {true, PointsToMap(transformation, Ask(formatted, &HostFormattedTextSymbol::GetLeading))},
      {halo, halo ? PointsToMap(transformation, Ask(mask, &HostTextMask::GetMaskSize)) : 0.0},
  };
  return std::ranges::all_of(measures,
                             [](const auto& measure) { return !measure.first || std::isfinite(measure.second); });
}

/// False when the class has a box behind its text and a size of it in map units is not finite: the box and its leader
/// would have no place on the map. A size that is large but finite makes a large box. The threshold of the leader is no
/// size: it is only compared with distances, and one larger than any of them gives no leader.
bool HasUsableMeasures(const PondraEngine::BoxDescription& box) {
  if (box.type == PondraEngine::BoxType::None) return true;
  const double sizes[] = {box.borderWidth, box.leftMargin,    box.rightMargin, box.topMargin, box.bottomMargin,
                          box.calloutSize, box.sideAllowance, box.minHeight,   box.minWidth};
  return std::ranges::all_of(sizes, [](double size) { return std::isfinite(size); });
}

}  // namespace

PondraEngine::LabelClass* ConvertLabelClass(OverposterState& state, HostLabelClass* hostClass) {
  const auto hostProperties =
      Query<HostPlacementProperties>(AskObject(hostClass, &HostLabelClass::GetPlacementProperties));
  const auto symbol = AskObject(hostClass, &HostLabelClass::GetTextSymbol);
  if (!hostProperties || !Query<HostSymbolDrawing>(symbol)) return nullptr;

  const auto extension = Query<HostLabelClassExtension>(hostClass);
  const bool followsReferenceScale = IsSet(AskObject(extension, &HostLabelClassExtension::GetScaleSource),
                                           &HostScaleSource::FollowsReferenceScale, VARIANT_TRUE);
  const ClearReferenceScale scope(followsReferenceScale ? nullptr : state.m_displayTransformation.Get());

  const PondraEngine::BoxDescription background =
      GetTextSymbolBackground(state.m_displayTransformation.Get(), state.m_display.Get(), symbol.Get());
  if (!HasUsableMeasures(background)) return nullptr;

  auto* const properties =
      ConvertLabelProperties(*state.m_engine, hostProperties.Get(), state.m_displayTransformation.Get());
  if (!properties) return nullptr;
  // Which measures the class reads follows from its properties. A class refused here leaves them to the engine unused.
  if (!HasUsableMeasures(symbol, state.m_displayTransformation.Get(), *properties, state.language.language))
    return nullptr;
  properties->SetIsCJK(
      IsTrue(Query<HostTextSymbolOrientation>(symbol), &HostTextSymbolOrientation::IsVerticalScript, VARIANT_TRUE));
  if (extension) properties->SetPriority(Ask(extension, &HostLabelClassExtension::GetPriority, 1));

  PondraEngine::Font& font = ConvertFont(state, symbol, *properties);
  PondraEngine::LabelClass* const labelClass = state.m_engine->CreateLabelClass(state.nextClassKey++);
  labelClass->SetBoxProperties(ConvertBox(state, background, font));
  labelClass->SetFont(&font);
  labelClass->SetProperties(properties);
  return labelClass;
}

}  // namespace pondra

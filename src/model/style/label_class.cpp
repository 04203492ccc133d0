#include "model/style/label_class.h"

#include "engine/eng.h"
#include "engine/engine_objects.h"
#include "engine/engine_options.h"
#include "model/style/area_placement_properties.h"
#include "model/style/box_properties.h"
#include "model/style/font.h"
#include "model/style/line_placement_properties.h"

namespace pondra {
namespace {

/// So much that the length of its line never keeps a horizontal last attempt from being placed.
constexpr double c_horizontalFallbackOverrun = 1000.0;

/// New properties of another kind, owned by the engine, with the common settings of `source`.
template <typename Properties>
Properties& DeriveProperties(const LabelPlacementProperties& source) {
  Eng& eng = source.engine();
  Properties& derived = *AddEngineObject(eng, std::make_unique<Properties>(eng));
  static_cast<PlacementSettings&>(derived) = source;
  return derived;
}

/// Places the label clear of its line, as a point label stands by its symbol.
LabelPlacementProperties& MakeAreaPointFallback(const LabelPlacementProperties& source) {
  auto& area = DeriveProperties<AreaLabelPlacementProperties>(source);
  area.SetPlacementCode(AreaPlacementCode::Outside);
  area.SetOffset({.mode = source.offset.mode,
                  .offset = source.offset.fallbackOffset,
                  .offsetRange = source.offset.fallbackOffsetRange});
  area.SetClipMode(AreaAnchorMode::InteriorPoint);
  return area;
}

/// Lays the label horizontally across its line.
LabelPlacementProperties& MakeHorizontalFallback(const LabelPlacementProperties& source) {
  auto& line = DeriveProperties<LineLabelPlacementProperties>(source);
  line.SetPlacementCode(LinePlacementCode::Horizontal);
  line.SetLineLabelType(LineLabelType::Regular);
  line.SetMaxOverrun(c_horizontalFallbackOverrun);
  return line;
}

}  // namespace

void LabelClass::SetProperties(PondraEngine::LabelPlacementProperties* properties) {
  auto* const own = dynamic_cast<LabelPlacementProperties*>(properties);
  if (!own) return;
  m_properties = own;
  if (own->bufferMode) own->engine().options().m_ovlPassRqd = true;

  const LineLabelPlacementProperties* const line = own->AsLine();
  if (!line) return;
  LabelClass* last = this;
  if (line->offset.hasFallback) last = &last->SetFallback(MakeAreaPointFallback(*line));
  if (line->lineFlags.horizontalFallback) last->SetFallback(MakeHorizontalFallback(*line));
}

void LabelClass::SetFont(PondraEngine::Font* font) {
  m_font = dynamic_cast<Font*>(font);
  if (m_fallback) m_fallback->SetFont(font);
}

void LabelClass::SetBoxProperties(PondraEngine::BoxProperties* box) {
  m_box = dynamic_cast<BoxProperties*>(box);
  if (m_fallback) m_fallback->SetBoxProperties(box);
}

PondraEngine::LabelPlacementProperties* LabelClass::GetPlacementProperties() const { return m_properties; }

PondraEngine::Font* LabelClass::GetFont() const { return m_font; }

LabelClass& LabelClass::SetFallback(LabelPlacementProperties& properties) {
  m_fallback = MakeCounted<LabelClass>();
  m_fallback->m_properties = &properties;
  m_fallback->m_font = m_font;
  m_fallback->m_box = m_box;
  return *m_fallback;
}

}  // namespace pondra

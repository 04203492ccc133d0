/*
 * Makes the objects that a host describes to the engine. Each factory builds one object and passes
 * it through Create into the engine's list of objects, then returns a plain pointer that stays
 * good while the engine keeps the object. Label classes are also entered in two indexes, one by
 * key and one of all classes, which hold plain pointers into the same list. Arguments that arrive
 * as interface pointers are cast to the type needed, and a wrong type throws instead of passing as
 * null.
 */
#include <memory>
#include <utility>

#include "engine/eng.h"
#include "engine/engine_objects.h"
#include "engine/engine_options.h"
#include "model/features/area/area_feature_impl.h"
#include "model/features/line_feature.h"
#include "model/features/point_feature.h"
#include "model/labels/label_metrics.h"
#include "model/labels/raw_label.h"
#include "model/style/area_placement_properties.h"
#include "model/style/box_properties.h"
#include "model/style/dictionary.h"
#include "model/style/font.h"
#include "model/style/font_metrics.h"
#include "model/style/label_class.h"
#include "model/style/line_placement_properties.h"
#include "model/style/point_placement_properties.h"
#include "model/style/stacking_properties.h"
#include "model/style/symbol_properties.h"

namespace pondra {
namespace {

// The first argument is the engine that keeps the object; only those after it reach the
// constructor of T. That is why some calls below pass `*this` twice: those types want the engine
// for themselves too.
template <typename T, typename... Arguments>
T* Create(Eng& eng, Arguments&&... arguments) {
  // If the constructor throws, nothing has been added. If the adding throws, the list undoes its
  // own step and the handle destroys the object, so no half-registered object remains.
  return AddEngineObject(eng, std::make_unique<T>(std::forward<Arguments>(arguments)...));
}

}  // namespace

PondraEngine::AreaFeature* Eng::CreateAreaFeature(PondraEngine::SymbolProperties* symbol) {
  // Null is allowed and means no symbol. The cast goes to a reference because a failed pointer
  // cast would give null, and a wrong kind of symbol would then pass for none.
  return Create<AreaFeatureImpl>(*this, symbol ? &dynamic_cast<PondraEngine::AreaSymbol&>(*symbol) : nullptr);
}

PondraEngine::AreaLabelPlacementProperties* Eng::CreateAreaLabelPlacementProperties() {
  return Create<AreaLabelPlacementProperties>(*this, *this);
}

PondraEngine::AreaSymbol* Eng::CreateAreaSymbol(double thickness) { return Create<AreaSymbol>(*this, thickness); }

PondraEngine::BoxProperties* Eng::CreateBoxProperties(const PondraEngine::BoxDescription& description) {
  return Create<BoxProperties>(*this, description, options().m_mapScale);
}

PondraEngine::DicRecLib* Eng::CreateDicRecLib() { return Create<DicRecLib>(*this); }

PondraEngine::Dictionary* Eng::CreateDictionary() { return Create<Dictionary>(*this); }

PondraEngine::LabelClass* Eng::GetLabelClass(int32_t key) {
  // A lookup with find leaves the map as it is; operator[] would enter a null class under an
  // unknown key.
  const auto found = objects().m_labelClasses.find(key);
  return found == objects().m_labelClasses.end() ? nullptr : found->second;
}

PondraEngine::LabelClass* Eng::CreateLabelClass(int32_t key) {
  LabelClass* const labelClass = Create<LabelClass>(*this);
  // Mirroring walks this list and not the map, so it also reaches a class that has lost its key.
  objects().m_allLabelClasses.push_back(labelClass);
  // Replaces an earlier entry. After two calls with key 5 the map gives the second class, while
  // the list of all classes holds both.
  objects().m_labelClasses[key] = labelClass;
  return labelClass;
}

PondraEngine::Font* Eng::CreateFont(const PondraEngine::FontDescription& description) {
  return Create<Font>(*this, description);
}

PondraEngine::FontMetrics* Eng::CreateFontMetrics() { return Create<FontMetrics>(*this); }

PondraEngine::LabelMetrics* Eng::CreateLabelMetrics(const PondraEngine::MeasuredText& measured) {
  return Create<LabelMetrics>(*this, measured);
}

PondraEngine::LineFeature* Eng::CopyLineFeature(PondraEngine::LineFeature* source) {
  // The test for null has to come first, since the cast dereferences the source. The copy is an
  // object of its own in the engine's list.
  return source ? Create<LineFeature>(*this, dynamic_cast<LineFeature&>(*source)) : nullptr;
}

PondraEngine::LineFeature* Eng::CreateLineFeature(std::span<const ZtPoint> points) {
  return Create<LineFeature>(*this, *this, points);
}

PondraEngine::LineLabelPlacementProperties* Eng::CreateLineLabelPlacementProperties() {
  return Create<LineLabelPlacementProperties>(*this, *this);
}

PondraEngine::LineSymbol* Eng::CreateLineSymbol(double width, PondraEngine::LineSymbolCode code, double edgeThickness,
                                                int32_t colour) {
  return Create<LineSymbol>(*this, width, code, edgeThickness, colour);
}

PondraEngine::PointFeature* Eng::CreatePointFeature(double x, double y) {
  return Create<PointFeature>(*this, *this, x, y);
}

PondraEngine::PointLabelPlacementProperties* Eng::CreatePointLabelPlacementProperties() {
  return Create<PointLabelPlacementProperties>(*this, *this);
}

PondraEngine::PointSymbol* Eng::CreatePointSymbol(PondraEngine::PointShape shape, double width, double height,
                                                  double angle) {
  return Create<PointSymbol>(*this, shape, width, height, angle);
}

PondraEngine::RawLabel* Eng::CreateRawLabel(std::u16string_view text, int32_t id) {
  return Create<RawLabel>(*this, *this, text, id);
}

PondraEngine::StackingProperties* Eng::CreateStackingProperties() { return Create<StackingProperties>(*this); }

PondraEngine::StackingProperties* Eng::CreateStackingPropertiesWith(const PondraEngine::StackingRules& rules) {
  return Create<StackingProperties>(*this, rules);
}

PondraEngine::SymbolProperties* Eng::CreateSymbolProperties() { return Create<SymbolProperties>(*this); }

}  // namespace pondra

#pragma once

#include "model/api/style.h"
#include "model/object.h"
#include "support/counted_ptr.h"

namespace pondra {

class BoxProperties;
class Font;
class LabelPlacementProperties;

/// Binds the placement properties, the font and the box of a class of labels, all three owned by the engine.
///
/// A line or street class may have fallback classes, with which a label that found no place is tried again: first one
/// that places it clear of the line like a point label, then one that lays it horizontally across the line. They have
/// the font and the box of the class.
class LabelClass final : public PondraEngine::LabelClass, public Object {
 public:
  /// Also tells the engine when the labels need its strict overlap pass. A second call replaces only the fallbacks that
  /// the new properties ask for.
  void SetProperties(PondraEngine::LabelPlacementProperties* properties) override;
  void SetFont(PondraEngine::Font* font) override;
  void SetBoxProperties(PondraEngine::BoxProperties* box) override;
  PondraEngine::LabelPlacementProperties* GetPlacementProperties() const override;
  PondraEngine::Font* GetFont() const override;

  /// Whether labels can be placed with this class: it has properties and a font.
  bool IsComplete() const { return m_properties && m_font; }

  /// Each is null until it is set.
  LabelPlacementProperties* properties() const { return m_properties; }
  Font* font() const { return m_font; }
  BoxProperties* boxProperties() const { return m_box; }
  /// The class to try next; null when there is none.
  const CountedPtr<LabelClass>& fallback() const { return m_fallback; }

 private:
  /// Makes a class with these properties the fallback of this one, and returns it.
  LabelClass& SetFallback(LabelPlacementProperties& properties);

  LabelPlacementProperties* m_properties = nullptr;
  Font* m_font = nullptr;
  BoxProperties* m_box = nullptr;
  CountedPtr<LabelClass> m_fallback;
};

}  // namespace pondra

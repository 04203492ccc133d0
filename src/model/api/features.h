#pragma once

#include <cstdint>

namespace pondra {
struct AreaPart;
}

namespace PondraEngine {

class RawLabel;
class SymbolProperties;

/// A map feature, as the host fills it before it adds it to the engine. The engine owns the feature, and its symbol and
/// labels too.
class Feature {
 public:
  /// Sets how the feature is drawn. Returns the symbol now held, null when `symbol` cannot be used. A feature that is
  /// added without a symbol of its own kind gets one without a size.
  virtual SymbolProperties* SetSymbol(SymbolProperties* symbol) = 0;

  /// Gives the feature a label. A point or line takes any number and ignores those with an empty text; an area keeps
  /// the last one given. By the time the feature is added, a label needs a class with properties and a font, or it is
  /// ignored too.
  virtual void AddLabel(RawLabel* label) = 0;

  virtual ~Feature() = default;
};

class PointFeature : public virtual Feature {};

class LineFeature : public virtual Feature {};

/// An area under construction. It is used up when it is added to the engine.
class AreaFeature : public Feature {
 public:
  /// Stores the host's identifier of the area.
  virtual void SetId(int32_t id) = 0;

  /// Appends a part whose outer ring has `numPoints` points at (0, 0); a negative number counts as 0. The caller writes
  /// the coordinates and appends the holes in place.
  virtual pondra::AreaPart& AddRing(int32_t numPoints) = 0;
};

}  // namespace PondraEngine

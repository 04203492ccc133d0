#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "model/api/style.h"
#include "model/object.h"

namespace pondra {

using PondraEngine::LineSymbolCode;
using PondraEngine::PointShape;

class AreaSymbol;
class LineSymbol;
class PointSymbol;

/// A feature's symbol as an obstacle for labels. By itself it has a weight but no size.
class SymbolProperties : public Object, public virtual PondraEngine::SymbolProperties {
 public:
  SymbolProperties() : SymbolProperties(Kind::Plain, c_defaultWeight) {}

  void SetWeight(int32_t weight) final { m_weight = weight; }
  void SetPlotPriority(int32_t priority) final { m_plotPriority = priority; }

  /// The weight of the symbol's heaviest part.
  virtual int32_t GetWeight() const { return m_weight; }
  /// The casing of a line, or the outline width of an area; 0 for other symbols.
  virtual double GetEdgeThickness() const { return 0.0; }
  /// How far the symbol reaches from its feature. For a point it is half the longer side.
  virtual double GetRadius() const { return 0.0; }

  /// A strict order: by kind, weight and plot priority, then by the values of the kind.
  bool IsLess(const SymbolProperties& other) const;
  /// Whether all values are exactly equal. Two line symbols need agree only in code, width and edge thickness.
  bool IsEqual(const SymbolProperties& other) const;

  /// The weight as it was set: for an area that of its outline.
  int32_t weight() const { return m_weight; }
  /// The host's number for the symbol. It may be any integer, so mask it before packing it.
  int32_t plotPriority() const { return m_plotPriority; }

  /// This symbol as one of a kind; null when it is of another.
  const PointSymbol* AsPoint() const;
  const LineSymbol* AsLine() const;
  const AreaSymbol* AsArea() const;
  AreaSymbol* AsArea();

 protected:
  enum class Kind : int8_t { Plain, Point, Line, Area };
  /// The values of a kind, in the order in which they are compared.
  using ComparedValues = std::array<double, 4>;

  static constexpr int32_t c_defaultWeight = 100;

  SymbolProperties(Kind kind, int32_t weight) : m_kind(kind), m_weight(weight) {}

 private:
  virtual ComparedValues comparedValues() const { return {}; }

  Kind m_kind;
  int32_t m_weight;
  int32_t m_plotPriority = 1;
};

/// The marker of a point feature.
class PointSymbol final : public SymbolProperties, public virtual PondraEngine::PointSymbol {
 public:
  /// A width of 0 becomes a tiny one and a height of 0 the width. A circle takes the larger of the two as its width.
  /// The angle only tells symbols apart: no outline is turned by it.
  PointSymbol(PointShape code, double width, double height, double angle);

  void Transform(const MapTransform& transform) override;
  double GetRadius() const override { return 0.5 * std::max(m_width, m_height); }

  /// The radius of the circle around the symbol: half the diagonal, unless it is a circle itself.
  double PointSymbolRadius() const;

  PointShape code() const { return m_code; }
  double width() const { return m_width; }
  double height() const { return m_height; }

 private:
  ComparedValues comparedValues() const override;

  PointShape m_code;
  double m_width;
  double m_height;
  double m_angle;
};

/// The stroke of a line feature.
class LineSymbol final : public SymbolProperties, public virtual PondraEngine::LineSymbol {
 public:
  /// A width that is not positive becomes a tiny one. Only a cased line keeps its edge thickness.
  LineSymbol(double width, LineSymbolCode code, double edgeThickness, int32_t lineValue);

  void Transform(const MapTransform& transform) override;
  double GetEdgeThickness() const override { return m_edgeThickness; }
  double GetRadius() const override { return GetHalfWidth(); }

  double GetHalfWidth() const { return 0.5 * m_width; }

  LineSymbolCode code() const { return m_code; }
  double width() const { return m_width; }
  /// The colour.
  int32_t lineValue() const { return m_lineValue; }

 private:
  ComparedValues comparedValues() const override;

  LineSymbolCode m_code;
  double m_width;
  double m_edgeThickness;
  int32_t m_lineValue;
};

/// The outline and the fill of an area feature.
class AreaSymbol final : public SymbolProperties, public virtual PondraEngine::AreaSymbol {
 public:
  /// Takes half the width of the outline, as the host gives it. An outline of no width has no weight.
  explicit AreaSymbol(double halfThickness);

  void SetInteriorWeight(int32_t weight) override { m_interiorWeight = weight; }

  void Transform(const MapTransform& transform) override;
  int32_t GetWeight() const override { return std::max(weight(), m_interiorWeight); }
  double GetEdgeThickness() const override { return m_edgeThickness; }
  double GetRadius() const override { return 0.5 * m_edgeThickness; }

  int32_t interiorWeight() const { return m_interiorWeight; }

 private:
  ComparedValues comparedValues() const override;

  double m_edgeThickness;
  int32_t m_interiorWeight = 0;
};

inline const PointSymbol* SymbolProperties::AsPoint() const {
  return m_kind == Kind::Point ? static_cast<const PointSymbol*>(this) : nullptr;
}

inline const LineSymbol* SymbolProperties::AsLine() const {
  return m_kind == Kind::Line ? static_cast<const LineSymbol*>(this) : nullptr;
}

inline const AreaSymbol* SymbolProperties::AsArea() const {
  return m_kind == Kind::Area ? static_cast<const AreaSymbol*>(this) : nullptr;
}

inline AreaSymbol* SymbolProperties::AsArea() {
  return m_kind == Kind::Area ? static_cast<AreaSymbol*>(this) : nullptr;
}

}  // namespace pondra

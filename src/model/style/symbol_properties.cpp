/*
 * Holds the size and weight of feature symbols and puts them in order. The constructors replace
 * missing sizes, so later code meets no zero width in a point or line symbol as made. The base
 * class compares what all kinds share and asks comparedValues for the rest; the comparison is
 * exact, so a Transform applied to only one of two symbols can part them.
 */
#include "model/style/symbol_properties.h"

#include <cmath>
#include <tuple>

#include "geometry/map_transform.h"

namespace pondra {
namespace {

/// Stands in for a width of nothing.
constexpr double c_tinyWidth = 0.001;

constexpr int32_t c_lineWeight = 50;
constexpr int32_t c_outlineWeight = 20;

bool IsCased(LineSymbolCode code) {
  return (code >= LineSymbolCode::Cased && code <= LineSymbolCode::LastCased) || code == LineSymbolCode::OtherCased;
}

}  // namespace

// Lines that IsEqual takes as equal may still be ordered here by weight or plot priority, so
// neither test can replace the other.
bool SymbolProperties::IsLess(const SymbolProperties& other) const {
  return std::tuple(m_kind, m_weight, m_plotPriority, comparedValues()) <
         std::tuple(other.m_kind, other.m_weight, other.m_plotPriority, other.comparedValues());
}

bool SymbolProperties::IsEqual(const SymbolProperties& other) const {
  if (m_kind != other.m_kind || comparedValues() != other.comparedValues()) return false;
  return m_kind == Kind::Line || (m_weight == other.m_weight && m_plotPriority == other.m_plotPriority);
}

// The height may copy m_width only because m_width is declared, and so initialised, first: 0 by 0
// becomes 0.001 by 0.001.
PointSymbol::PointSymbol(PointShape code, double width, double height, double angle)
    : pondra::SymbolProperties(Kind::Point, c_defaultWeight),
      m_code(code),
      m_width(width == 0.0 ? c_tinyWidth : width),
      m_height(height == 0.0 ? m_width : height),
      m_angle(angle) {
  // A circle of 2 by 5 gets width 5, which PointSymbolRadius halves to 2.5.
  if (code == PointShape::Circle) m_width = std::max(m_width, m_height);
}

void PointSymbol::Transform(const MapTransform& transform) { transform.MapLengths(m_width, m_height); }

// A 3 by 4 symbol that is no circle gives 2.5, where GetRadius gives 2.
double PointSymbol::PointSymbolRadius() const {
  return 0.5 * (m_code == PointShape::Circle ? m_width : std::sqrt(m_width * m_width + m_height * m_height));
}

SymbolProperties::ComparedValues PointSymbol::comparedValues() const {
  return {static_cast<double>(m_code), m_width, m_height, m_angle};
}

LineSymbol::LineSymbol(double width, LineSymbolCode code, double edgeThickness, int32_t lineValue)
    : pondra::SymbolProperties(Kind::Line, c_lineWeight),
      m_code(code),
      m_width(width <= 0.0 ? c_tinyWidth : width),
      m_edgeThickness(IsCased(code) ? edgeThickness : 0.0),
      m_lineValue(lineValue) {}

void LineSymbol::Transform(const MapTransform& transform) { transform.MapLengths(m_width, m_edgeThickness); }

// The colour is left out, so lines that differ only in lineValue count as equal.
SymbolProperties::ComparedValues LineSymbol::comparedValues() const {
  return {static_cast<double>(m_code), m_width, m_edgeThickness};
}

// A half thickness of 0.5 is stored as 1.0, and GetRadius halves it again.
AreaSymbol::AreaSymbol(double halfThickness)
    : pondra::SymbolProperties(Kind::Area, halfThickness == 0.0 ? 0 : c_outlineWeight),
      m_edgeThickness(2.0 * halfThickness) {}

void AreaSymbol::Transform(const MapTransform& transform) { transform.MapLengths(m_edgeThickness); }

SymbolProperties::ComparedValues AreaSymbol::comparedValues() const {
  return {static_cast<double>(m_interiorWeight), m_edgeThickness};
}

}  // namespace pondra

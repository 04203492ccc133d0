#pragma once

#include <span>

#include "model/api/placement_properties.h"
#include "model/features/feature.h"

namespace pondra {

class LineLabelPlacementProperties;
class LineSymbol;

/// A feature whose geometry is an open polyline.
class LineFeature final : public Feature, public virtual PondraEngine::LineFeature {
 public:
  /// A line through `points`, without those that repeat their predecessor.
  LineFeature(Eng& eng, std::span<const Point2D> points);

  /// A line with a copy of the geometry of `source` and copies of its labels, which the engine owns. It is neither a
  /// contour nor an input feature.
  explicit LineFeature(const pondra::Feature& source);
  LineFeature(const LineFeature& source) : LineFeature(static_cast<const pondra::Feature&>(source)) {}

  /// Only for a feature of a table, which is sure to have one.
  const LineSymbol& lineSymbol() const;

  /// Half the width of the line.
  double GetSymbolRadius() const override;

  Point2D NearestPoint(Point2D point, const LabelPlacementProperties*) const override {
    return NearestPointOnPolyline(*this, point);
  }

  bool isContour() const { return m_isContour; }

  /// The number in the label of a contour.
  double contourHeight() const { return m_contourHeight; }

  void MarkAsContour(double height) {
    m_isContour = true;
    m_contourHeight = height;
  }

 private:
  bool m_isContour = false;
  double m_contourHeight = 0.0;
};

/// `feature` as a line; null when it is none.
inline LineFeature* AsLine(Feature& feature) {
  return feature.type() == FeatureType::Line ? static_cast<LineFeature*>(&feature) : nullptr;
}
inline const LineFeature* AsLine(const Feature& feature) {
  return feature.type() == FeatureType::Line ? static_cast<const LineFeature*>(&feature) : nullptr;
}

/// The direction in which the line leaves the end that coincides with `end`, in radians in [0, 2 pi). The first vertex
/// is tried first; 0 when `end` is neither.
double GetFeatureEndDirection(const Feature& line, Point2D end);

/// The line placement properties of label `ilab`; null when there is no such label or its properties are of another
/// kind.
const LineLabelPlacementProperties* GetLineLabelProperties(const Eng& eng, int ilab);

/// Their direction mode; `ByMap` without line properties.
PondraEngine::LineDirectionMode GetLineLabelDirectionMode(const Eng& eng, int ilab);

}  // namespace pondra

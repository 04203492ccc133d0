/*
 * Works out the corners of a point symbol from its shape, width and height, and how far the symbol
 * and its label are turned. Polygons are stored as tables of vertices in thirds, which
 * PointSymbolShape scales around the origin and PointSymbolOutline moves to the feature's point.
 * BuildPointSymbolOutline writes the result into the outline that the engine holds, overwriting
 * what an earlier call left there, and then completes and measures it. Completing must come before
 * measuring the angle, because some base lines refer to vertices that it sets or reorders.
 */
#include "model/features/point_symbol_outline.h"

#include <cmath>
#include <initializer_list>
#include <optional>

#include "engine/store/label_store.h"
#include "geometry/angle.h"
#include "model/features/feature_tables.h"
#include "model/features/label_outline.h"
#include "model/features/point_feature.h"
#include "model/features/symbol_outline.h"
#include "model/labels/raw_label.h"
#include "model/style/point_placement_properties.h"
#include "model/style/symbol_properties.h"

namespace pondra {
namespace {

/// The height of an equilateral triangle with sides of 1.
constexpr double c_equilateralHeight = 0.866;

/// Angles that differ by less than a minute of arc are the same.
constexpr double c_angleTolerance = 1.0 / 60.0;

/// A vertex in thirds of a symbol's half width and half height.
struct Thirds {
  int x = 0;
  int y = 0;
};

/// Two vertices, counted from 1, that lie side by side when the symbol is upright.
struct BaseLine {
  int from = 0;
  int to = 0;
};

struct Polygon {
  // The list does not own its elements; they last because the polygons are constants at namespace
  // scope.
  std::initializer_list<Thirds> vertices;
  // Without one the reference angle is 0.
  std::optional<BaseLine> baseLine;
};

// clang-format off
constexpr Polygon c_rectangle{{{-3, 3}, {-3, -3}, {3, -3}, {3, 3}}, BaseLine{1, 2}};
constexpr Polygon c_diamond{{{-3, 0}, {0, -3}, {3, 0}, {0, 3}}, BaseLine{1, 3}};
constexpr Polygon c_star{{{-3, 0}, {-1, -1}, {0, -3}, {1, -1}, {3, 0}, {1, 1}, {0, 3}, {-1, 1}}, BaseLine{1, 5}};
// The longest table: 12 vertices and the closing one make 13 of the 14 that a LabelOutline holds.
// A longer one needs a larger c_maxVertices.
constexpr Polygon c_cross{{{-3, -1}, {-1, -1}, {-1, -3}, {1, -3}, {1, -1}, {3, -1},
                           {3, 1}, {1, 1}, {1, 3}, {-1, 3}, {-1, 1}, {-3, 1}}, BaseLine{1, 6}};
constexpr Polygon c_leaningLeft{{{0, -3}, {3, -3}, {0, 3}, {-3, 3}}, BaseLine{1, 2}};
constexpr Polygon c_leaningRight{{{-3, -3}, {0, -3}, {3, 3}, {0, 3}}, BaseLine{1, 2}};

// Triangles are centred on their centroid.
constexpr Polygon c_triangleUp{{{-3, -2}, {3, -2}, {0, 4}}, BaseLine{1, 2}};
// Vertex 5 is not in this table: it is the middle of the upright side, which SetOutlineMidVertex23
// fills in before the base line is used.
constexpr Polygon c_triangleLeft{{{-4, 0}, {2, -3}, {2, 3}}, BaseLine{1, 5}};
constexpr Polygon c_triangleDown{{{-3, 2}, {0, -4}, {3, 2}}, BaseLine{1, 3}};
constexpr Polygon c_triangleRight{{{-2, -3}, {4, 0}, {-2, 3}}, BaseLine{5, 2}};
constexpr Polygon c_triangleLowerLeft{{{-2, -2}, {4, -2}, {-2, 4}}, BaseLine{1, 2}};
constexpr Polygon c_triangleLowerRight{{{-4, -2}, {2, -2}, {2, 4}}, BaseLine{1, 2}};
constexpr Polygon c_triangleUpperRight{{{-4, 2}, {2, -4}, {2, 2}}, std::nullopt};
constexpr Polygon c_triangleUpperLeft{{{-2, -4}, {4, 2}, {-2, 2}}, std::nullopt};

/// Null for a circle and for a code that is no shape.
const Polygon* PolygonOf(PointShape shape) {
  switch (shape) {
    case PointShape::Rectangle:                 return &c_rectangle;
    case PointShape::Diamond:                   return &c_diamond;
    case PointShape::Star:                      return &c_star;
    case PointShape::Cross:
    case PointShape::SecondCross:               return &c_cross;
    case PointShape::LeftLeaningParallelogram:  return &c_leaningLeft;
    case PointShape::RightLeaningParallelogram: return &c_leaningRight;
    case PointShape::TriangleUp:                return &c_triangleUp;
    case PointShape::TriangleLeft:              return &c_triangleLeft;
    case PointShape::TriangleDown:              return &c_triangleDown;
    case PointShape::TriangleRight:             return &c_triangleRight;
    case PointShape::TriangleLowerLeft:         return &c_triangleLowerLeft;
    case PointShape::TriangleLowerRight:        return &c_triangleLowerRight;
    case PointShape::TriangleUpperRight:        return &c_triangleUpperRight;
    case PointShape::TriangleUpperLeft:         return &c_triangleUpperLeft;
    default:                                    return nullptr;
  }
}
// clang-format on

/// Three thirds are exactly the whole.
double ThirdsOf(double whole, int numThirds) {
  return numThirds % 3 == 0 ? numThirds / 3 * whole : numThirds * whole / 3.0;
}

double DrawnHalfHeight(PointShape shape, const LabelOutline& outline) {
  // A height of 0 leaves the width to decide. A TriangleUp 6 wide then has a half height of 0.866
  // * 3 = 2.598, so its base lies 1.732 below the origin and its tip 3.464 above it.
  if (outline.halfHeight != 0.0) return outline.halfHeight;
  return shape == PointShape::TriangleUp ? c_equilateralHeight * outline.halfWidth : outline.halfWidth;
}

void AppendVertex(LabelOutline& outline, Point2D vertex) { outline.Vertex(++outline.count) = vertex; }

/// Adds what the position generators expect of some shapes.
void CompleteOutline(Eng& eng, PointShape shape) {
  if (shape == PointShape::Circle) SetCircleOutlineCentre(eng);
  // The table starts at the upper left and goes down, so its base line from 1 to 2 is horizontal
  // only after the corners have been put in order from the lower left.
  if (shape == PointShape::Rectangle) OrderOutlineCorners(eng);
  if (shape == PointShape::TriangleLeft) SetOutlineMidVertex23(eng);
  if (shape == PointShape::TriangleRight) SetOutlineMidVertex13(eng);
}

double ReferenceAngle(const LabelOutline& outline, PointShape shape) {
  const Polygon* polygon = PolygonOf(shape);
  if (!polygon || !polygon->baseLine) return 0.0;
  const double angle =
      DirectionAngleDegrees(outline.Vertex(polygon->baseLine->from), outline.Vertex(polygon->baseLine->to));
  // The rounding of a midpoint must not make an upright symbol look turned.
  return angle < c_angleTolerance || angle > c_fullTurnDegrees - c_angleTolerance ? 0.0 : angle;
}

double LabelAngle(const RawLabel& label, double referenceAngle) {
  const PointLabelPlacementProperties* properties = label.properties()->AsPoint();
  const bool turnsWithSymbol = label.GetFeature()->type() == FeatureType::Point && properties &&
                               properties->code() == PointPlacementCode::AtOwnAngle;
  if (!turnsWithSymbol) return 0.0;
  const double angle = ToDegrees(label.angle());
  // The label takes the symbol's exact angle when the two are closer than 1/60 degree: 30.01
  // against 30 becomes 30.
  return EqualWithin(angle, referenceAngle, c_angleTolerance) ? referenceAngle : angle;
}

}  // namespace

LabelOutline PointSymbolShape(PointShape shape, double width, double height) {
  LabelOutline outline{.halfWidth = width / 2.0, .halfHeight = height / 2.0};
  if (shape == PointShape::Circle) {
    // The height is not used here: the box of a circle is as high as it is wide.
    const Point2D corner{outline.halfWidth, outline.halfWidth};
    for (const Point2D vertex : {-corner, corner, Point2D{}}) AppendVertex(outline, vertex);
  } else if (const Polygon* polygon = PolygonOf(shape)) {
    const double halfHeight = DrawnHalfHeight(shape, outline);
    for (const Thirds vertex : polygon->vertices) {
      AppendVertex(outline, {ThirdsOf(outline.halfWidth, vertex.x), ThirdsOf(halfHeight, vertex.y)});
    }
    // Closes the ring. A triangle thus counts 4 vertices, and vertex 5 stays free for the
    // midpoint.
    AppendVertex(outline, outline.Vertex(1));
  }
  return outline;
}

LabelOutline PointSymbolOutline(PointShape shape, double width, double height, Point2D point) {
  LabelOutline outline = PointSymbolShape(shape, width, height);
  for (int vertex = 1; vertex <= outline.count; ++vertex) outline.Vertex(vertex) += point;
  return outline;
}

SymbolPose BuildPointSymbolOutline(Eng& eng, int ilab, int iftr) {
  const Feature& feature = FeatureObject(eng, iftr);
  SymbolPose pose{.point = feature.geometry().First()};
  LabelOutline& outline = eng.labelOutline();
  // Clears the vertices as well as the count, so that nothing of the previous symbol stays.
  // Without a point symbol the outline remains empty.
  outline = {};
  // A line or an area gets here when the host has given it a label of a point class.
  if (const PointSymbol* symbol = feature.symbol()->AsPoint()) {
    pose.shape = symbol->code();
    outline = PointSymbolOutline(pose.shape, symbol->width(), symbol->height(), pose.point);
    CompleteOutline(eng, pose.shape);
  }
  pose.referenceAngle = ReferenceAngle(outline, pose.shape);
  // Label 0 stands for none and leaves the label angle at 0.
  if (ilab != 0) pose.labelAngle = LabelAngle(LabelObject(eng, ilab), pose.referenceAngle);
  return pose;
}

}  // namespace pondra

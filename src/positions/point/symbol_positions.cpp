#include "positions/point/symbol_positions.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "geometry/angle.h"
#include "model/features/label_outline.h"
#include "model/style/placement_properties.h"
#include "positions/point/position_numbers.h"
#include "positions/point/ray_placement.h"
#include "support/numeric.h"

namespace pondra {
namespace {

// The positions fall into four quarters, each a side of the symbol and the corner that follows it clockwise.
constexpr int c_numQuarters = 4;
constexpr std::array<int, c_numQuarters> c_quarterFirst{1, 26, 49, 74};
constexpr std::array<int, c_numQuarters> c_quarterLast{25, 48, 73, 96};
constexpr std::array<int, c_numQuarters> c_sideMiddle{c_positionAbove, c_positionRight, c_positionBelow,
                                                      c_positionLeft};

constexpr Point2D c_diagonal{std::numbers::sqrt2 / 2.0, std::numbers::sqrt2 / 2.0};
constexpr double c_degreesPerArcPosition = 22.5;

/// The numbers of the positions beside a symbol. Those above and below are the same for every shape, and the corners
/// have the numbers in between.
struct FlankRuns {
  int rightFirst;
  int rightLast;
  int leftFirst;
  int leftLast;
};

/// The two vertices between which a side lies; the same one twice for a tip.
struct Side {
  int from = 0;
  int to = 0;
};

/// The anchor of a corner's positions starts at a vertex, and moves on by `step` with each of them.
struct Corner {
  int vertex = 0;
  Point2D step{};      ///< In half widths and half heights.
  int stepsAhead = 0;  ///< Steps that are taken before the first position's own.
};

/// How labels go round one shape. Sides are in the order of `SymbolSide`, corners in that of `SymbolCorner`.
struct ShapeGeometry {
  FlankRuns runs;
  std::array<Side, c_numQuarters> sides{};
  std::array<Corner, c_numQuarters> corners{};
  bool flanksStepFromCorner = false;  ///< The steps beside the symbol are counted as if no corner came before them.
};

constexpr double c_third = 1.0 / 3.0;
constexpr double c_sixth = 1.0 / 6.0;

// clang-format off
constexpr ShapeGeometry c_circle{{29, 45, 77, 93}};
constexpr ShapeGeometry c_rectangle{
    {27, 47, 75, 95}, {{{4, 3}, {3, 2}, {2, 1}, {1, 4}}},
    {{{3}, {2}, {1}, {4}}}};
constexpr ShapeGeometry c_diamond{
    {31, 43, 79, 91}, {{{4, 4}, {3, 3}, {2, 2}, {1, 1}}},
    {{{4, {c_sixth, -c_sixth}}, {3, {-c_sixth, -c_sixth}}, {2, {-c_sixth, c_sixth}}, {1, {c_sixth, c_sixth}}}}};
constexpr ShapeGeometry c_star{
    {27, 47, 75, 95}, {{{7, 7}, {5, 5}, {3, 3}, {1, 1}}},
    {{{6}, {4}, {2}, {8}}}};
constexpr ShapeGeometry c_cross{
    {27, 47, 75, 95}, {{{10, 9}, {7, 6}, {4, 3}, {1, 12}}},
    {{{8}, {5}, {2}, {11}}}, true};
constexpr ShapeGeometry c_leaningLeft{
    {35, 47, 83, 95}, {{{4, 3}, {2, 2}, {2, 1}, {4, 4}}},
    {{{3, {0.1, -0.2}}, {2}, {1, {-0.1, 0.2}}, {4}}}};
constexpr ShapeGeometry c_leaningRight{
    {27, 39, 75, 87}, {{{4, 3}, {3, 3}, {2, 1}, {1, 1}}},
    {{{3}, {3, {-0.1, -0.2}}, {1}, {1, {0.1, 0.2}}}}};
constexpr ShapeGeometry c_triangleUp{
    {31, 47, 75, 91}, {{{3, 3}, {2, 2}, {2, 1}, {1, 1}}},
    {{{3, {c_sixth, -c_third}}, {2}, {1}, {1, {c_sixth, c_third}}}}};
constexpr ShapeGeometry c_triangleLeft{
    {27, 47, 79, 91}, {{{3, 3}, {3, 2}, {2, 2}, {1, 1}}},
    {{{3}, {2}, {2, {-c_third, c_sixth}}, {1, {c_third, c_sixth}}}}};
constexpr ShapeGeometry c_triangleDown{
    {27, 47, 79, 91}, {{{1, 3}, {3, 3}, {2, 2}, {1, 1}}},
    {{{3}, {3, {-c_sixth, -c_third}, 4}, {2, {-c_sixth, c_third}}, {1}}}};
constexpr ShapeGeometry c_triangleRight{
    {31, 43, 75, 95}, {{{3, 3}, {2, 2}, {1, 1}, {1, 3}}},
    {{{3, {c_third, -c_sixth}}, {2, {-c_third, -c_sixth}}, {1}, {3}}}};
constexpr ShapeGeometry c_triangleLowerLeft{
    {31, 47, 75, 95}, {{{3, 3}, {2, 2}, {2, 1}, {1, 3}}},
    {{{3, {c_sixth, -c_third}}, {2}, {1}, {3}}}};

/// Null for a code that is no shape.
const ShapeGeometry* UprightGeometry(PointShape shape) {
  switch (shape) {
    case PointShape::Circle:                    return &c_circle;
    case PointShape::Rectangle:                 return &c_rectangle;
    case PointShape::Diamond:                   return &c_diamond;
    case PointShape::Star:                      return &c_star;
    case PointShape::Cross:
    case PointShape::SecondCross:               return &c_cross;
    case PointShape::LeftLeaningParallelogram:  return &c_leaningLeft;
    case PointShape::RightLeaningParallelogram: return &c_leaningRight;
    case PointShape::TriangleUp:                return &c_triangleUp;
    case PointShape::TriangleLeft:
    case PointShape::TriangleLowerRight:        return &c_triangleLeft;
    case PointShape::TriangleDown:
    case PointShape::TriangleUpperRight:        return &c_triangleDown;
    case PointShape::TriangleRight:
    case PointShape::TriangleUpperLeft:         return &c_triangleRight;
    case PointShape::TriangleLowerLeft:         return &c_triangleLowerLeft;
    default:                                    return nullptr;
  }
}
// clang-format on

bool IsTurnedBox(const SymbolPose& symbol) {
  return symbol.shape == PointShape::Rectangle && symbol.referenceAngle != 0.0;
}

/// Null when labels cannot hug the symbol. The extreme points of a turned box make a skewed diamond.
const ShapeGeometry* GeometryOf(const SymbolPose& symbol) {
  if (IsTurnedBox(symbol)) return &c_diamond;
  const bool upright = symbol.referenceAngle == 0.0 || symbol.shape == PointShape::Circle;
  return upright ? UprightGeometry(symbol.shape) : nullptr;
}

/// Where a position lies: on the side of a quarter, or at its corner.
struct Run {
  int quarter = 0;
  int cornerPlace = 0;  ///< From 1 at a corner, and 0 on a side.
  int sideSteps = 0;
};

Run FindRun(const ShapeGeometry& geometry, BoxShape box, int number) {
  // Only a rectangle has a corner to put against the symbol's.
  const FlankRuns runs = box < BoxShape::Circle
                             ? geometry.runs
                             : FlankRuns{c_quarterFirst[1], c_quarterLast[1], c_quarterFirst[3], c_quarterLast[3]};
  const std::array<int, c_numQuarters> first{c_quarterFirst[0], runs.rightFirst, c_quarterFirst[2], runs.leftFirst};
  const std::array<int, c_numQuarters> last{c_quarterLast[0], runs.rightLast, c_quarterLast[2], runs.leftLast};

  int quarter = c_numQuarters - 1;
  while (number < first[quarter]) --quarter;
  if (number > last[quarter]) return {.quarter = quarter, .cornerPlace = number - last[quarter]};
  const int start = geometry.flanksStepFromCorner ? c_quarterFirst[quarter] : first[quarter];
  return {.quarter = quarter, .sideSteps = last[quarter] - start};
}

/// The points of a circle's outline are the two corners of its box and its centre.
Point2D CircleSideAnchor(const LabelOutline& outline, SymbolSide side) {
  const Point2D centre = outline.Vertex(3);
  const Point2D corner = outline.Vertex(side == SymbolSide::Top || side == SymbolSide::Right ? 2 : 1);
  const bool level = side == SymbolSide::Right || side == SymbolSide::Left;
  return level ? Point2D{corner.x, centre.y} : Point2D{centre.x, corner.y};
}

SideRun SideRunOf(const LabelOutline& outline, const ShapeGeometry& geometry, const Run& run) {
  SideRun side{.side = static_cast<SymbolSide>(run.quarter),
               .anchor = {},
               .steps = run.sideSteps,
               .symbolSpan = 2.0 * outline.halfWidth};
  if (&geometry == &c_circle) {
    side.anchor = CircleSideAnchor(outline, side.side);
    return side;
  }
  const Point2D from = outline.Vertex(geometry.sides[run.quarter].from);
  const Point2D to = outline.Vertex(geometry.sides[run.quarter].to);
  side.anchor = Midpoint(from, to);
  side.length = PointDistance(from, to);
  return side;
}

void PlaceOnArc(Eng& eng, const PointCandidate& candidate, BoxShape box, const Run& run) {
  const auto corner = static_cast<SymbolCorner>(run.quarter);
  const bool fromVertical = corner == SymbolCorner::UpperRight || corner == SymbolCorner::LowerLeft;
  const double turn = c_degreesPerArcPosition * run.cornerPlace;
  const Point2D direction = RotateVector({1.0, 0.0}, ToRadians(fromVertical ? c_quarterTurnDegrees - turn : turn));

  const LabelOutline& outline = eng.labelOutline();
  const Point2D anchor = outline.Vertex(3) + TowardsCorner(corner, direction * outline.halfWidth);
  PlaceOnSymbolCorner(eng, candidate, box, corner, anchor, direction);
}

Point2D CornerAnchor(const LabelOutline& outline, const Corner& corner, int place) {
  const Point2D step{corner.step.x * outline.halfWidth, corner.step.y * outline.halfHeight};
  return outline.Vertex(corner.vertex) + step * (corner.stepsAhead + place);
}

/// Each slanted side of a turned box has a width and a height of its own, which stand in for the half sizes.
void FitHalfSizesToSlant(LabelOutline& outline, int quarter) {
  const Point2D slant = outline.Vertex(c_diamond.corners[(quarter + 1) % c_numQuarters].vertex) -
                        outline.Vertex(c_diamond.corners[quarter].vertex);
  outline.halfWidth = std::abs(slant.x);
  outline.halfHeight = std::abs(slant.y);
}

void PlaceAgainstOutline(Eng& eng, const PointCandidate& candidate, const SymbolPose& symbol,
                         const ShapeGeometry& geometry, int number) {
  LabelOutline& outline = eng.labelOutline();
  const BoxShape box{iprm_rb_lab_box(LabelObject(eng, candidate.ilab))};
  const Run run = FindRun(geometry, box, number);
  if (run.cornerPlace == 0) {
    PlaceOnSymbolEdge(eng, candidate, box, SideRunOf(outline, geometry, run), number - c_sideMiddle[run.quarter]);
  } else if (symbol.shape == PointShape::Circle) {
    PlaceOnArc(eng, candidate, box, run);
  } else {
    if (IsTurnedBox(symbol)) FitHalfSizesToSlant(outline, run.quarter);
    const Point2D anchor = CornerAnchor(outline, geometry.corners[run.quarter], run.cornerPlace);
    PlaceOnSymbolCorner(eng, candidate, box, static_cast<SymbolCorner>(run.quarter), anchor, c_diagonal);
  }
}

}  // namespace

void PointPositionAtIndex(Eng& eng, const PointCandidate& candidate, const SymbolPose& symbol, int number) {
  const int ilab = candidate.ilab;
  const ShapeGeometry* geometry = GeometryOf(symbol);
  if (!geometry || Lab_Properties(eng, ilab)->offset.mode != OffsetMode::FromSymbolEdge ||
      IsAlignedToGraticule(eng, ilab)) {
    const Point2D direction = RotateVector({1.0, 0.0}, ToRadians(PointPositionAngle(number)));
    SetPointLabelReferencePoint(eng, OutlineCase::CharacterBoxes, ilab, candidate.ipos, symbol.point, candidate.offset,
                                direction);
    return;
  }

  // Turned text is set as horizontal text so many positions further on, and then turned into place.
  const int shift =
      TruncateToInt(LabelGraticuleAngle(eng, ilab, symbol.point) * c_numPointPositions / c_fullTurnDegrees);
  const int shifted = WrapIndex(number - 1 + shift % c_numPointPositions, c_numPointPositions) + 1;
  PlaceAgainstOutline(eng, candidate, symbol, *geometry, shifted);
  if (shift == 0) return;
  Point2D& centre = PositionAt(eng, ilab, candidate.ipos).cnt;
  centre = symbol.point + RotateVector(centre - symbol.point, ToRadians(shift * c_degreesPerPointPosition));
}

}  // namespace pondra

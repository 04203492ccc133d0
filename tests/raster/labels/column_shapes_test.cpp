/*
 * Checks box and half-disc shapes that answer, for an x, which stretch of y they cover, and from
 * that which raster rows a column takes. Expected values come from slower or closed-form routes:
 * edge-by-edge intersection, cell ranges worked out by hand, and areas known from formulas. Quads
 * go through a setup step that may yield nothing, and sections are optional as well, so an
 * unexpected refusal surfaces as a failed access rather than a wrong number. The default window
 * centres cells on whole coordinates: row 19 ends at y = 19.5, and column 4 has its middle at x =
 * 4.
 */
#include "raster/labels/column_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/records/corner_state.h"
#include "geometry/angle.h"
#include "geometry/path/polyline.h"
#include "raster/labels/box_pieces.h"

namespace pondra {
namespace {

/// The cross-section of a convex ring, from every edge that spans `x`.
Interval PlainSection(const Quad& quad, double x) {
  // Inverted on purpose, so that the first spanning edge sets both ends; it is returned as it
  // stands when no edge spans `x`.
  Interval section{1e9, -1e9};
  for (int side = 0; side < Quad::c_numCorners; ++side) {
    const Segment edge = QuadEdge(quad, side);
    // The product is negative only with the ends strictly on either side of `x`. This also drops
    // upright edges, which keeps the division below from having a zero divisor.
    if ((edge.start.x - x) * (edge.end.x - x) >= 0.0) continue;
    const double y = PointBetween(edge.start, edge.end, (x - edge.start.x) / (edge.end.x - edge.start.x)).y;
    section = {std::min(section.low, y), std::max(section.high, y)};
  }
  return section;
}

TEST(QuadColumns, GiveTheCrossSectionAtEveryAngleAndFromEveryCorner) {
  for (int degrees = 0; degrees < 360; degrees += 15) {
    const double radians = ToRadians(degrees);
    Quad quad = RotatedQuad(QuadFromEnvelope({40, 45, 70, 53}), {50, 50}, std::cos(radians), std::sin(radians));
    for (int start = 0; start < Quad::c_numCorners; ++start) {
      // The same box with another corner first: the four rounds let each side serve as the base
      // once, and the section may not depend on which.
      std::ranges::rotate(quad.corners, quad.corners.begin() + 1);
      const QuadColumns shape = QuadColumns::SetupQuadEdges(quad).value();
      // Starting 0.01 inside keeps the first sample off the extreme corner or upright side, where
      // the strict test in PlainSection would find no edge.
      for (double x = shape.XRange().low + 0.01; x < shape.XRange().high; x += 0.7) {
        EXPECT_NEAR(shape.SectionAt(x)->low, PlainSection(quad, x).low, 1e-9) << degrees << " " << start;
        EXPECT_NEAR(shape.SectionAt(x)->high, PlainSection(quad, x).high, 1e-9) << degrees << " " << start;
      }
    }
  }
}

TEST(QuadColumns, KeepTheirEndColumnsWholeAfterAnInexactRightAngle) {
  // The sides lean by about 2e-15, as rounding leaves them after a turn by 90 degrees. Columns 2
  // and 10 lie on those sides, and interpolating along them could give any y from 0 to 30.
  const Quad quad{{{{10, 0}, {10 + 2e-15, 30}, {2 + 2e-15, 30}, {2, 0}}}};
  const QuadColumns shape = QuadColumns::SetupQuadEdges(quad).value();
  EXPECT_EQ(ColumnsOf(RasterWindow{}, shape), (CellRange{2, 10}));
  for (const int32_t column : {2, 6, 10}) EXPECT_EQ(RowsOf(RasterWindow{}, shape, column), (CellRange{0, 30}));
}

// The base rises by 1e-4 over 200 columns, and so do the top 10 above it; both cross the border between two rows half
// way. The sides are all but vertical: at the first column, whose middle lies left of the box, the lower boundary would
// follow the left side, and is the box's lowest y instead.
TEST(QuadColumns, FollowTheirLevelSidesWhereTheOthersAreAllButUpright) {
  const Point2D base{10.3, 19.49995};
  const Point2D along{200, 1e-4};
  const Point2D up{-5e-6, 10};
  Quad quad{{base, base + along, base + along + up, base + up}};
  for (int start = 0; start < Quad::c_numCorners; ++start) {
    std::ranges::rotate(quad.corners, quad.corners.begin() + 1);
    const QuadColumns shape = QuadColumns::SetupQuadEdges(quad).value();
    ASSERT_EQ(ColumnsOf(RasterWindow{}, shape), (CellRange{10, 210}));
    for (int32_t column = 10; column <= 210; ++column) {
      // At column 110 the base is at 19.49995 + 1e-4 * 99.7 / 200, just under 19.5, so row 19; at
      // column 111 it is just over, so row 20. The top does the same at 29.5.
      const CellRange expected = column <= 110 ? CellRange{19, 29} : CellRange{20, 30};
      ASSERT_EQ(RowsOf(RasterWindow{}, shape, column), expected) << start << ", column " << column;
    }
  }
}

TEST(QuadColumns, NeedABaseButNoHeight) {
  // The first two corners coincide, so the base has no direction to follow.
  EXPECT_FALSE(QuadColumns::SetupQuadEdges({{{{5, 0}, {5, 0}, {5, 9}, {5, 9}}}}));
  const QuadColumns line = QuadColumns::SetupQuadEdges(SegmentBox({0, 0}, {10, 5}, 0.0, 0.0)).value();
  // The segment has y = 2 at x = 4, and a shape without height still takes that one row.
  EXPECT_EQ(RowsOf(RasterWindow{}, line, 4), (CellRange{2, 2}));
}

TEST(QuadColumns, BoundTheRowsOfAllTheirColumnsWhereTheyCan) {
  const RasterWindow window{};
  for (int degrees = 0; degrees < 360; degrees += 15) {
    const double radians = ToRadians(degrees);
    const Quad quad = RotatedQuad(QuadFromEnvelope({40, 45, 70, 53}), {50, 50}, std::cos(radians), std::sin(radians));
    const QuadColumns shape = QuadColumns::SetupQuadEdges(quad).value();
    const std::optional<CellRange> bound = shape.RowsBound(window);
    ASSERT_TRUE(bound) << degrees;
    EXPECT_EQ(*bound, window.Rows().CellsOf(shape.YRange().low, shape.YRange().high)) << degrees;
    const CellRange columns = ColumnsOf(window, shape);
    // One column beyond either end is tried too, since the bound has to hold for whatever rows are
    // given there.
    for (int32_t column = columns.first - 1; column <= columns.last + 1; ++column) {
      const CellRange rows = RowsOf(window, shape, column);
      EXPECT_TRUE(rows.first >= bound->first && rows.last <= bound->last) << degrees << " " << column;
    }
  }

  // A corner that is not a number leaves every section without one, which lies in the row of not-a-number.
  constexpr double c_nan = std::numeric_limits<double>::quiet_NaN();
  // Only a y is lost; the x of each corner is finite, so the setup still succeeds.
  const QuadColumns lost = QuadColumns::SetupQuadEdges({{{{0, c_nan}, {10, 1}, {9, 6}, {-1, 5}}}}).value();
  EXPECT_EQ(lost.RowsBound(window), (CellRange{0, 0}));
  EXPECT_EQ(RowsOf(window, lost, 4), (CellRange{0, 0}));
  // Ends so far out that the midpoint of two of them would overflow give no bound.
  EXPECT_FALSE(QuadColumns::SetupQuadEdges({{{{0, 0}, {10, 1}, {9, 1e308}, {-1, 1e308}}}})->RowsBound(window));
}

// Adds up strips 0.002 wide, each measured at its middle. Pieces are summed separately, so an
// overlap would count twice and a gap would be missing. An upright side 20 high costs at most half
// a strip, 20 * 0.001 = 0.02, which the tolerance of 0.1 in the test below allows for.
double AreaOf(const std::vector<BoxPiece>& pieces) {
  constexpr double c_step = 0.002;
  double area = 0.0;
  const auto integrate = [&](const auto& shape) {
    for (double x = shape.XRange().low + c_step / 2; x < shape.XRange().high; x += c_step) {
      if (const std::optional<Interval> section = shape.SectionAt(x)) area += (section->high - section->low) * c_step;
    }
  };
  for (const BoxPiece& piece : pieces) std::visit(integrate, piece);
  return area;
}

CornerArrays OutlineOf(BoxShape shape, double degrees) {
  Polyline outline;
  CornerArrays corners;
  // Width and height are half sizes here: 10 and 4 make a body of 20 by 8. The outline is turned
  // about the origin first and moved to (30, 70) afterwards, so the turn leaves its centre there.
  corners.boxRadius = BoxShapePoints(shape, {.width = 10, .height = 4}, outline);
  for (const Point2D point : outline) corners.Append(RotateVector(point, ToRadians(degrees)) + Point2D{30, 70});
  return corners;
}

TEST(BoxPieces, CoverTheAreaOfEachShape) {
  constexpr double c_body = 20 * 8;
  constexpr double c_pi = std::numbers::pi;
  // The circle passes through the body's corners, with radius squared 10 * 10 + 4 * 4 = 116. The
  // diamond has half diagonals of 10 + 4 = 14. Round ends add two half discs, of radius 4 or 10;
  // the 32 equals two triangles of base 8 and height 4, and the 100 one of base 20 and height 10.
  const std::pair<BoxShape, double> cases[] = {{BoxShape::NoOutline, 0.0},
                                               {BoxShape::Circle, c_pi * 116},
                                               {BoxShape::Diamond, 2 * 14 * 14},
                                               {BoxShape::PointedEndsWithAxis, c_body + c_pi * 16},
                                               {BoxShape::PointedTopAndBottomWithAxis, c_body + c_pi * 100},
                                               {BoxShape::PointedEnds, c_body + 32},
                                               {BoxShape::PointedBottom, c_body + 100},
                                               {BoxShape::PointedTop, c_body + 100}};
  for (const auto& [shape, area] : cases) {
    SCOPED_TRACE(static_cast<int>(shape));
    EXPECT_NEAR(AreaOf(HorizontalBoxPieces(shape, OutlineOf(shape, 0))), area, 0.1);
    if (IsQuadBox(shape)) continue;
    for (const double degrees : {35.0, 90.0, 180.0, 250.0}) {
      EXPECT_NEAR(AreaOf(AngledBoxPieces(shape, OutlineOf(shape, degrees))), area, 0.1) << degrees;
    }
  }
}

TEST(HalfDiscColumns, LieOnTheSideOfTheirInnerPoint) {
  // The cut runs through the centre and `onCut`, and `inside` picks the half to keep. Here that is
  // y >= 0, and at x = 3 the arc is at sqrt(25 - 9) = 4.
  const HalfDiscColumns upper{.centre = {0, 0}, .radius = 5, .onCut = {-5, 0}, .inside = {0, 5}};
  EXPECT_EQ(RowsOf(RasterWindow{}, upper, 3), (CellRange{0, 4}));
  const HalfDiscColumns left{.centre = {0, 0}, .radius = 5, .onCut = {0, -5}, .inside = {-5, 0}};
  EXPECT_EQ(RowsOf(RasterWindow{}, left, -3), (CellRange{-4, 4}));
  EXPECT_FALSE(left.SectionAt(3));
  // This inner point lies on the cut itself, so it picks neither half and there is no section even
  // at the centre.
  EXPECT_FALSE((HalfDiscColumns{.centre = {0, 0}, .radius = 5, .onCut = {-5, 0}, .inside = {5, 0}}.SectionAt(0)));
}

}  // namespace
}  // namespace pondra

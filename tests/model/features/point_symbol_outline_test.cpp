/*
 * Builds the outlines of point symbols, first as bare shapes about the origin and then for
 * features in a loaded table. The table tests add their features and call Load before asking for
 * an outline by feature number, counted from 1. BuildPointSymbolOutline also leaves its vertices
 * in the engine's label outline, which the next call overwrites, so they are read straight after
 * it.
 */
#include "model/features/point_symbol_outline.h"

#include <cmath>
#include <numbers>

#include "feature_fixture.h"
#include "geometry/ring.h"
#include "model/features/label_outline.h"

namespace pondra {
namespace {

Points Vertices(const LabelOutline& outline) {
  // The count says how many vertices are in use, and the array may have room for more.
  return {outline.vertices.begin(), outline.vertices.begin() + outline.count};
}

TEST(PointSymbolShapes, AreClosedCentredAndAsLargeAsTheSymbol) {
  // The share of the box of 12 by 6 that shapes 2 to 16 cover.
  const double shares[] = {1, .5, 1 / 3., 5 / 9., 5 / 9., .5, .5, .5, .5, .5, .5, .5, .5, .5, .5};
  for (int code = 2; code <= 16; ++code) {
    SCOPED_TRACE(code);
    const Polyline ring(Vertices(PointSymbolShape(PointShape{code}, 12.0, 6.0)));
    EXPECT_TRUE(ring.IsClosed());
    EXPECT_DOUBLE_EQ(EnvelopeWidth(ring.Envelope()), 12.0);
    EXPECT_DOUBLE_EQ(EnvelopeHeight(ring.Envelope()), 6.0);
    EXPECT_THAT(PolylineCentroid(ring).centre, IsAt({0, 0}));
    // The area is signed and doubled. A third of 12 by 6 is 24, so code 4 must give -48.
    EXPECT_NEAR(PolylineCentroid(ring).doubledArea, -2.0 * 72.0 * shares[code - 2], 1e-9) << "counter-clockwise";
  }
  for (const int code : {-1, 0, 17}) EXPECT_EQ(PointSymbolShape(PointShape{code}, 12.0, 6.0).count, 0);
}

TEST(PointSymbolShapes, AreRegularWithoutAHeight) {
  // A height of 0 asks for a regular shape worked out from the width alone: the diamond reaches up
  // 10 / 2 = 5, and the triangle has a side of 10.
  EXPECT_EQ(PointSymbolShape(PointShape::Diamond, 10.0, 0.0).Vertex(4), (Point2D{0, 5}));
  const LabelOutline triangle = PointSymbolShape(PointShape::TriangleUp, 10.0, 0.0);
  EXPECT_NEAR(PointDistance(triangle.Vertex(1), triangle.Vertex(3)), 10.0, 0.001);
  EXPECT_EQ(triangle.halfHeight, 0.0);
}

class PointSymbolOutlines : public FeatureFixture {
 protected:
  PointFeature& AddPoint(Point2D at, PointShape shape, double width, double height) {
    PointFeature& point = Make<PointFeature>(eng, at.x, at.y);
    point.SetSymbol(&Make<PointSymbol>(shape, width, height, 0.0));
    table.AddPointFeature(point);
    return point;
  }
};

TEST_F(PointSymbolOutlines, FollowTheConventionsOfCirclesAndBoxes) {
  EXPECT_EQ(AddPoint({20, 30}, PointShape::Circle, 10, 10).GetSymbolRadius(), 5.0);
  // The radius of a box is half its diagonal, and 10 * 10 + 4 * 4 = 116.
  EXPECT_DOUBLE_EQ(AddPoint({50, 60}, PointShape::Rectangle, 10, 4).GetSymbolRadius(), std::sqrt(116.0) / 2.0);
  table.AddFeatureClipped(Line({{0, 0}, {5, 5}}));
  Load();

  EXPECT_EQ(BuildPointSymbolOutline(eng, 0, 1).point, (Point2D{20, 30}));
  // A circle has no ring but three points: the lower left and upper right corners of its box, then
  // its centre.
  EXPECT_EQ(Vertices(eng.labelOutline()), (Points{{15, 25}, {25, 35}, {20, 30}}));
  EXPECT_EQ(BuildPointSymbolOutline(eng, 0, 2).shape, PointShape::Rectangle);
  EXPECT_EQ(Vertices(eng.labelOutline()), (Points{{45, 58}, {55, 58}, {55, 62}, {45, 62}, {45, 58}}));
  EXPECT_EQ(GetPointFeatureSymbolCode(eng, 2), 2);
  EXPECT_EQ(GetPointFeatureSymbolCode(eng, 3), 0);
}

TEST_F(PointSymbolOutlines, AreUprightDespiteRounding) {
  for (int code = 1; code <= 16; ++code) {
    // Most multiples of 1.1 and 0.1 are inexact in binary, so corners that should be level may
    // differ in the last digit. The angle must still be exactly 0.
    for (int step = 1; step <= 10; ++step) AddPoint({code * 1.1, step * 0.1}, PointShape{code}, 3.3, 2.9);
  }
  for (const Feature* point : Load().features()) {
    EXPECT_EQ(BuildPointSymbolOutline(eng, 0, point->number()).referenceAngle, 0.0) << point->number();
  }
}

TEST_F(PointSymbolOutlines, TurnTheLabelOnlyWhenItsClassAsks) {
  RawLabel& label = Label(u"Oslo", pointProperties);
  AddPoint({20, 30}, PointShape::Diamond, 4, 4).AddLabel(&label);
  Load();
  // The label's angle is in radians and the outline's in degrees, so pi / 6 comes out as 30, but
  // not before the class has the code AtOwnAngle.
  label.SetAngle(std::numbers::pi / 6.0);
  EXPECT_EQ(BuildPointSymbolOutline(eng, 1, 1).labelAngle, 0.0);
  pointProperties.SetPlacementCode(PointPlacementCode::AtOwnAngle);
  EXPECT_NEAR(BuildPointSymbolOutline(eng, 1, 1).labelAngle, 30.0, 1e-9);
  // This is about 0.7 minutes, which is taken as no turn at all.
  label.SetAngle(0.0002);  // Under a minute of arc.
  EXPECT_EQ(BuildPointSymbolOutline(eng, 1, 1).labelAngle, 0.0);
}

}  // namespace
}  // namespace pondra

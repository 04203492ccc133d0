/*
 * Pins down distances, tolerances and angles at values where plain arithmetic slips: squares that
 * vanish or overflow, bounds met exactly, and turns that round up to 360.
 */
#include "geometry/point.h"

#include <limits>

#include "geometry/angle.h"
#include "support/point_matchers.h"

namespace pondra {
namespace {

TEST(PointDistance, IsExactAlongAnAxisEvenWhereTheSquareWouldBeLost) {
  EXPECT_EQ(PointDistance({0, 0}, {3, 4}), 5.0);
  // Squaring 1e-200 gives 0 and squaring 1e200 gives infinity, so a root of summed squares would
  // lose both lengths.
  EXPECT_EQ(PointDistance({2, 1e-200}, {2, 0}), 1e-200);
  EXPECT_EQ(PointDistance({1e200, 7}, {0, 7}), 1e200);
}

TEST(ScaleVectorToLength, LeavesOnlyTheZeroVectorAlone) {
  EXPECT_THAT(ScaleVectorToLength({3, -4}, 10), IsAt({6, -8}));
  EXPECT_THAT(ScaleVectorToLength({0, 0}, 10), IsAt({0, 0}));
}

TEST(Tolerances, ExcludeTheirBound) {
  const double infinity = std::numeric_limits<double>::infinity();
  // The bound holds for each axis by itself: these points lie about 0.014 apart, yet coincide.
  EXPECT_TRUE(PointsCoincide({0, 0}, {0.0099, -0.0099}));
  EXPECT_FALSE(PointsCoincide({0, 0}, {0.01, 0}));
  EXPECT_FALSE(PointsCoincide({0, 0}, {0, 0.01}));
  EXPECT_TRUE(EqualWithinMicro(infinity, infinity));
  EXPECT_FALSE(EqualWithinMicro(0, 1e-6));
  EXPECT_TRUE(AtLeastWithin(0.75, 1, 0.5));
  EXPECT_FALSE(AtLeastWithin(0.5, 1, 0.5));
  EXPECT_TRUE(BelowBy(0.5, 1, 0.5));
  EXPECT_FALSE(BelowBy(1, 1, 0));
}

TEST(Angles, CountCounterClockwiseAndDirectionsStayBelowAFullTurn) {
  EXPECT_DOUBLE_EQ(DirectionAngleDegrees({1, 1}, {1, 0}), 270);
  EXPECT_DOUBLE_EQ(DirectionAngleDegrees({1, 1}, {0, 1}), 180);
  EXPECT_EQ(DirectionAngleDegrees({0, 0}, {-0.0, 0}), 0);
  // The angle is a hair below 0, and adding 360 to it rounds to 360 itself, which must come out as
  // 0.
  EXPECT_EQ(DirectionAngleDegrees({0, 0}, {1, -1e-20}), 0);
  EXPECT_DOUBLE_EQ(AngleDegrees(-1, 0), -90);
  EXPECT_THAT(RotateVector({2, 1}, ToRadians(90)), IsAt({-1, 2}));
}

}  // namespace
}  // namespace pondra

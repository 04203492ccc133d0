/*
 * Runs the parabola search on three short polylines and checks the area under the curve it settles
 * on. Each search is built on the samples first, and the best curve and area are read after a
 * SearchAbout that returned true. Where the exact curve isn't pinned down, a dense walk along the
 * line checks that the curve stays above it.
 */
#include "positions/path/parabola_search.h"

#include <gtest/gtest.h>

#include <vector>

namespace pondra {
namespace {

constexpr int c_baseCount = 5;

void ExpectClearOf(const Parabola& curve, const std::vector<Point2D>& samples) {
  for (size_t sample = 1; sample < samples.size(); ++sample) {
    for (int step = 0; step <= 50; ++step) {
      // 51 points a segment, both ends included, so a curve that dips below the line between two
      // samples is caught too.
      const Point2D onLine = PointBetween(samples[sample - 1], samples[sample], step / 50.0);
      ASSERT_GT(curve.At(onLine.x), onLine.y - 0.01) << "at " << onLine.x;
    }
  }
}

TEST(ParabolaSearch, SpansAHumpFromEndToEnd) {
  const std::vector<Point2D> samples{{0, 0}, {50, 10}, {100, 0}};
  ParabolaSearch search(samples, c_baseCount);
  ASSERT_TRUE(search.SearchAbout(samples[1]));
  // The curve through all three samples is 10 * (1 - (25/50)^2) = 7.5 high at x = 25, and its area
  // is 2/3 * 100 * 10.
  EXPECT_NEAR(search.Best().At(25), 7.5, 1e-9);
  EXPECT_NEAR(search.BestArea(), 2000.0 / 3, 1e-9);
}

TEST(ParabolaSearch, DipsIntoAHollowWithoutTouchingItsSides) {
  const std::vector<Point2D> samples{{0, 0}, {50, -20}, {100, 0}};
  ParabolaSearch search(samples, c_baseCount);
  ASSERT_TRUE(search.SearchAbout(samples[1]));
  // The bound below is worked out from ends at 1.67 and a middle at -13.33: 100 * 1.67 - 2/3 * 100
  // * 15 = -833.3.
  ExpectClearOf(search.Best(), samples);
  // Ends 2 steps of 20/24 up and the middle 4 steps of 20/12 up: that parabola is tangent to both sides.
  EXPECT_LE(search.BestArea(), -2500.0 / 3 + 1e-6);
}

TEST(ParabolaSearch, RisesOverALineThatWindsToBothSides) {
  const std::vector<Point2D> samples{{0, 0}, {10, 6}, {30, 8}, {60, -9}, {90, 5}, {100, 0}};
  ParabolaSearch search(samples, c_baseCount);
  ASSERT_TRUE(search.SearchAbout(samples[2]));
  const double overHump = search.BestArea();
  ASSERT_TRUE(search.SearchAbout(samples[3]));
  ExpectClearOf(search.Best(), samples);
  // A search about a second point may lower the best area or leave it, but not raise it.
  EXPECT_LE(search.BestArea(), overHump);
  EXPECT_LT(search.BestArea(), 800.0);
  EXPECT_FALSE(search.SearchAbout({100, 3}));
}

}  // namespace
}  // namespace pondra

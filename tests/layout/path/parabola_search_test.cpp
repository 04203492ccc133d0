#include "layout/path/parabola_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "support/random.h"

namespace pondra {
namespace {

constexpr int c_baseCount = 5;

void ExpectClearOf(const Parabola& curve, const std::vector<Point2D>& samples) {
  for (size_t sample = 1; sample < samples.size(); ++sample) {
    for (int step = 0; step <= 50; ++step) {
      const Point2D onLine = PointBetween(samples[sample - 1], samples[sample], step / 50.0);
      ASSERT_GT(curve.At(onLine.x), onLine.y - 0.01) << "at " << onLine.x;
    }
  }
}

TEST(ParabolaSearch, SpansAHumpFromEndToEnd) {
  const std::vector<Point2D> samples{{0, 0}, {50, 10}, {100, 0}};
  ParabolaSearch search(samples, c_baseCount);
  ASSERT_TRUE(search.SearchAbout(samples[1]));
  EXPECT_NEAR(search.Best().At(25), 7.5, 1e-9);
  EXPECT_NEAR(search.BestArea(), 2000.0 / 3, 1e-9);
}

TEST(ParabolaSearch, DipsIntoAHollowWithoutTouchingItsSides) {
  const std::vector<Point2D> samples{{0, 0}, {50, -20}, {100, 0}};
  ParabolaSearch search(samples, c_baseCount);
  ASSERT_TRUE(search.SearchAbout(samples[1]));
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
  EXPECT_LE(search.BestArea(), overHump);
  EXPECT_LT(search.BestArea(), 800.0);
  EXPECT_FALSE(search.SearchAbout({100, 3}));
}

/// Samples of a long stretch in the chord's frame, from (0, 0) to (length, 0).
std::vector<Point2D> Stretch(int count, double length, const std::function<double(int, double)>& height) {
  std::vector<Point2D> samples{{0, 0}};
  for (int index = 1; index < count - 1; ++index) {
    const double x = length * index / (count - 1);
    samples.push_back({x, height(index, x)});
  }
  samples.push_back({length, 0});
  return samples;
}

/// Long stretches with what makes a search awkward: zigzags, jags to the centimetre, repeated vertices, steps back
/// along the chord, a line that grazes a parabola, a nearly flat one, and one far out along a very long chord.
std::vector<std::vector<Point2D>> AwkwardStretches() {
  Random random(11);
  const auto uniform = [&random](double low, double high) { return low + (high - low) * RandomUniform(random); };
  std::vector<std::vector<Point2D>> stretches = {
      Stretch(400, 60, [](int i, double) { return i % 2 == 0 ? -3.0 : 3.0; }),
      Stretch(600, 80,
              [&](int, double x) { return std::round((8 * std::sin(x / 80 * 3.14159) + uniform(-2, 2)) * 100) / 100; }),
      Stretch(500, 50, [&](int, double x) { return -0.004 * x * (50 - x) + uniform(-0.5, 0.5); }),
      Stretch(300, 100, [&](int, double x) { return 0.0016 * x * (100 - x) + uniform(-0.03, 0.03); }),
      Stretch(200, 200, [&](int, double) { return uniform(-0.5, 0.5); }),
      Stretch(800, 1e6, [&](int, double x) { return 1e3 * std::sin(x / 1e5) + uniform(-10, 10); }),
  };
  for (size_t index = 5; index + 5 < stretches[1].size(); index += 23) stretches[1][index] = stretches[1][index - 1];
  for (size_t index = 10; index + 10 < stretches[2].size(); index += 37) stretches[2][index].x -= 0.3;
  return stretches;
}

TEST(ParabolaSearch, FindsOnALongStretchTheViolationThatATestOfEverySegmentFinds) {
  Random random(5);
  const auto uniform = [&random](double low, double high) { return low + (high - low) * RandomUniform(random); };
  int violations = 0;
  int clear = 0;
  for (const std::vector<Point2D>& samples : AwkwardStretches()) {
    ParabolaSearch plain(samples, c_baseCount, Shortcuts::Bypass);
    ParabolaSearch quick(samples, c_baseCount, Shortcuts::Take);
    const double length = samples.back().x;
    const auto [low, high] = std::ranges::minmax_element(samples, {}, &Point2D::y);
    for (int trial = 0; trial < 300; ++trial) {
      // Curves that hug the line from above, bent either way or straight, a little too low or high.
      const double lift = uniform(-0.03, 0.03) * (1 + high->y - low->y);
      const Point2D top = samples[static_cast<size_t>(uniform(1, static_cast<double>(samples.size() - 1)))];
      Parabola curve;
      if (trial % 3 == 0) {
        curve = {high->y + lift, 0.0, 0.0};
      } else {
        const double ends = trial % 3 == 1 ? 0.0 : high->y;
        curve = ParabolaThrough({0, ends + lift}, {top.x, high->y + lift}, {length, ends + lift});
      }
      const std::optional<ParabolaSearch::Violation> expected = plain.FirstViolation(curve);
      const std::optional<ParabolaSearch::Violation> found = quick.FirstViolation(curve);
      ASSERT_EQ(found.has_value(), expected.has_value()) << samples.size() << " " << trial;
      if (!expected) {
        ++clear;
        continue;
      }
      ++violations;
      EXPECT_EQ(found->x, expected->x) << samples.size() << " " << trial;
      EXPECT_EQ(found->depth, expected->depth) << samples.size() << " " << trial;
    }
  }
  EXPECT_GT(violations, 300);
  EXPECT_GT(clear, 300);
}

// A vertex whose x is no number drops out of the boxes of the runs, though the segment from it is still judged at its
// other end: here the last, which lies far beyond the x of every other vertex and above a falling curve.
TEST(ParabolaSearch, FindsOnALongStretchAViolationBeyondAVertexWithoutX) {
  std::vector<Point2D> samples;
  for (int i = 0; i < 68; ++i) samples.push_back({static_cast<double>(i), -i - 200.0});
  samples.push_back({std::numeric_limits<double>::quiet_NaN(), -400});
  samples.push_back({1000, -500});
  const Parabola falling{0, -1, 0};
  for (const Shortcuts shortcuts : {Shortcuts::Take, Shortcuts::Bypass}) {
    ParabolaSearch search(samples, c_baseCount, shortcuts);
    const std::optional<ParabolaSearch::Violation> found = search.FirstViolation(falling);
    ASSERT_TRUE(found.has_value()) << (shortcuts == Shortcuts::Take ? "" : "plainly");
    EXPECT_EQ(found->x, 1000);
    EXPECT_EQ(found->depth, 500);
  }
}

TEST(ParabolaSearch, FindsACutJustDeepEnoughAlongALongLevelStretch) {
  // 199 segments of 200/199 along the chord; a curve that cuts in by about the grazing depth all along it, or only
  // about its middle, where its lowest point lies between the ends of a run of segments.
  const std::vector<Point2D> level = Stretch(200, 200, [](int, double) { return 0.0; });
  const double first = 200.0 / 199;
  const struct {
    Parabola curve;
    std::optional<double> x;  ///< Of the first violation.
    double depth;
  } cases[] = {
      {{-0.012, 0, 1e-12}, 0.0, 0.012},
      {{-0.008, 0, 1e-12}, std::nullopt, 0},
      {{-1e-9, 0, 0}, 0.0, 1e-9},  // A straight curve may not cut in at all.
      {{0, 0, 0}, std::nullopt, 0},
      // 0.001 (x - 100)^2 - 0.012: the first segment end within the square root of 2 of the middle.
      {{-0.012 + 10, -0.2, 0.001}, 99 * first, 0.012 - 0.001 * (100 - 99 * first) * (100 - 99 * first)},
      {{-0.009 + 10, -0.2, 0.001}, std::nullopt, 0},
  };
  for (const auto& [curve, x, depth] : cases) {
    for (const Shortcuts shortcuts : {Shortcuts::Take, Shortcuts::Bypass}) {
      ParabolaSearch search(level, c_baseCount, shortcuts);
      const std::optional<ParabolaSearch::Violation> found = search.FirstViolation(curve);
      ASSERT_EQ(found.has_value(), x.has_value()) << curve.constant;
      if (!x) continue;
      EXPECT_NEAR(found->x, *x, 1e-9) << curve.constant;
      EXPECT_NEAR(found->depth, depth, 1e-9) << curve.constant;
    }
  }
}

TEST(ParabolaSearch, OverALongStretchKeepsWhatATestOfEverySegmentKeeps) {
  for (const std::vector<Point2D>& samples : AwkwardStretches()) {
    for (const int base : {2, 5}) {
      ParabolaSearch plain(samples, base, Shortcuts::Bypass);
      ParabolaSearch quick(samples, base, Shortcuts::Take);
      const auto [low, high] = std::ranges::minmax_element(samples, {}, &Point2D::y);
      for (const Point2D extreme : {*high, *low}) {
        ASSERT_EQ(quick.SearchAbout(extreme), plain.SearchAbout(extreme));
        ASSERT_EQ(quick.BestArea(), plain.BestArea()) << samples.size() << " " << extreme.y;
        ASSERT_EQ(quick.Best().constant, plain.Best().constant);
        ASSERT_EQ(quick.Best().linear, plain.Best().linear);
        ASSERT_EQ(quick.Best().quadratic, plain.Best().quadratic);
      }
      EXPECT_NE(plain.BestArea(), 0.0) << samples.size();
    }
  }
}

}  // namespace
}  // namespace pondra

#include "positions/line/straight/same_symbol_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace pondra {
namespace {

/// Every band built and tested, as the test reads without the shortcut.
bool TouchesAnyBand(const Quad& quad, CoordArrays line, double halfWidth) {
  for (int vertex = 1; vertex < line.Size(); ++vertex) {
    if (QuadsOverlap(SegmentBox(line[vertex - 1], line[vertex], halfWidth, halfWidth), quad)) return true;
  }
  return false;
}

TEST(SameSymbolLines, ABandIsTouchedOnlyWithinItsHalfWidth) {
  const std::vector<double> x{0, 100, 100};
  const std::vector<double> y{0, 0, 100};
  const CoordArrays line{x, y};
  const auto box = [](double left, double bottom) {
    return MakeParallelogram({left, bottom}, {left + 4, bottom}, {left + 4, bottom + 4});
  };
  EXPECT_TRUE(StrokeRuns(line).Touch(box(50, 2), 3));      // 1 into the band of the first segment
  EXPECT_FALSE(StrokeRuns(line).Touch(box(50, 3.5), 3));   // 0.5 beyond it
  EXPECT_TRUE(StrokeRuns(line).Touch(box(102, 60), 3));    // on the second segment only
  EXPECT_FALSE(StrokeRuns(line).Touch(box(50, 2), -0.0));  // no band at all
}

// Random boxes about a line of many short segments, a good share of them just clear of a band or just inside it.
TEST(SameSymbolLines, TheShortcutGivesWhatEveryBandGives) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> step(-3.0, 3.0);
  std::vector<double> x{1000.0};
  std::vector<double> y{-500.0};
  for (int vertex = 1; vertex < 300; ++vertex) {
    x.push_back(x.back() + 2.0 + step(random));
    y.push_back(y.back() + step(random));
  }
  const CoordArrays line{x, y};
  const Envelope extent = CoordArraysExtent(line);
  std::uniform_real_distribution<double> across(extent.xmin - 10, extent.xmax + 10);
  std::uniform_real_distribution<double> along(extent.ymin - 10, extent.ymax + 10);
  std::uniform_real_distribution<double> size(0.01, 6.0);
  std::uniform_real_distribution<double> turn(-1.0, 1.0);
  int touching = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    const Point2D corner{across(random), along(random)};
    const Point2D base{size(random), turn(random)};
    const Point2D side{turn(random), size(random)};
    const Quad quad = MakeParallelogram(corner, corner + base, corner + base + side);
    for (const double halfWidth : {0.5, 2.0, 7.5}) {
      const bool expected = TouchesAnyBand(quad, line, halfWidth);
      touching += expected;
      ASSERT_EQ(StrokeRuns(line).Touch(quad, halfWidth), expected) << "trial " << trial << ", half width " << halfWidth;
      ASSERT_EQ(StrokeRuns(line).Touch(quad, halfWidth, true), expected) << "plain, trial " << trial;
    }
  }
  EXPECT_GT(touching, 1000);
}

TEST(SameSymbolLines, AnAnswerIsKeptForTheSameLabelAtTheVerySameCornersOnly) {
  const Quad quad = MakeParallelogram({0, 0}, {4, 0}, {4, 4});
  Quad signedZero = quad;
  signedZero[0].x = -0.0;
  const std::vector<Quad> kept{quad, quad};

  constexpr Shortcuts take = Shortcuts::Take;
  SameSymbolCrossing last;
  EXPECT_FALSE(last.Known(1, kept, take));
  EXPECT_FALSE(last.Known(0, {}, take));  // nothing kept yet, not even for no characters
  last.Keep(1, kept, 3, take);
  EXPECT_EQ(last.TouchedGroup(), 3u);
  EXPECT_EQ(last.Known(1, kept, take), true);
  EXPECT_FALSE(last.Known(1, kept, Shortcuts::Bypass));
  EXPECT_FALSE(last.Known(2, kept, take));
  EXPECT_FALSE(last.Known(1, {quad}, take));
  EXPECT_FALSE(last.Known(1, {quad, signedZero}, take));
  last.Keep(2, {}, std::nullopt, take);
  EXPECT_EQ(last.TouchedGroup(), 3u);
  EXPECT_EQ(last.Known(2, {}, take), false);
  EXPECT_FALSE(last.Known(1, kept, take));
  last.Keep(0, {}, std::nullopt, take);  // label 0 lets the last answer go and keeps none
  EXPECT_FALSE(last.Known(2, {}, take));
  EXPECT_FALSE(last.Known(0, {}, take));
}

}  // namespace
}  // namespace pondra

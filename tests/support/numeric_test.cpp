/*
 * Pins the edge cases of the numeric helpers: conversion of doubles that do not fit an integer,
 * wrapping of negative and degenerate input, and the ceiling on scores.
 */
#include "support/numeric.h"

#include <gmock/gmock.h>

namespace pondra {
namespace {

using namespace testing;

// Rounding sends halves away from zero. Values beyond the range stop at its ends, and NaN gives 0.
TEST(Numeric, ConvertsEveryDoubleToAnInteger) {
  const struct {
    double value;
    int32_t rounded, truncated;
  } cases[] = {{2.5, 3, 2},
               {-2.5, -3, -2},
               {2.4999, 2, 2},
               {-0.9, -1, 0},
               {2147483646.5, INT32_MAX, INT32_MAX - 1},
               {3e9, INT32_MAX, INT32_MAX},
               {-INFINITY, INT32_MIN, INT32_MIN},
               {NAN, 0, 0}};
  for (const auto& [value, rounded, truncated] : cases) {
    EXPECT_EQ(RoundHalfAway(value), rounded) << value;
    EXPECT_EQ(TruncateToInt(value), truncated) << value;
  }
}

// INT32_MIN is -2 modulo 3, hence 1. A period of 0 returns the input, and a count of -1 must avoid
// the overflowing INT32_MIN % -1. For -1e-20, adding 360 would round to 360 itself, which lies
// outside the period, so 0 is expected.
TEST(Numeric, WrapsIntoTheHalfOpenPeriod) {
  const int32_t indices[][3] = {{-1, 4, 3},        {9, 4, 1}, {-8, 4, 0},
                                {INT32_MIN, 3, 1}, {7, 0, 7}, {INT32_MIN, -1, INT32_MIN}};
  for (const auto& [index, count, wrapped] : indices) EXPECT_EQ(WrapIndex(index, count), wrapped) << index;

  const double angles[][3] = {{-90, 360, 270},  {360, 360, 0},      {725, 360, 5},
                              {-1e-20, 360, 0}, {INFINITY, 360, 0}, {-5, 0, -5}};
  for (const auto& [angle, period, wrapped] : angles) EXPECT_EQ(WrapDouble(angle, period), wrapped) << angle;
}

TEST(Numeric, ScoresSaturate) {
  EXPECT_EQ(SaturatingAdd(999'999'998, 1), 999'999'999);
  EXPECT_EQ(SaturatingAdd(c_unusableScore, c_unusableScore), c_maxScore);
  EXPECT_EQ(SaturatingAdd(-2'000'000'000, 5), -1'999'999'995);
  EXPECT_EQ(SaturatingMul(3, 333'333'333), 999'999'999);
  EXPECT_EQ(SaturatingMul(3, 333'333'334), c_maxScore);
  EXPECT_EQ(SaturatingMul(0, c_unusableScore), 0);
}

}  // namespace
}  // namespace pondra

#pragma once

#include <cmath>
#include <cstdint>

namespace pondra {

/// Where sums of scores saturate.
inline constexpr int32_t c_maxScore = 1'000'000'000;

/// The score of a position that cannot be used; as a cut-off, no limit.
inline constexpr int32_t c_unusableScore = INT32_MAX;

/// The whole part of `value`, saturated to 32 bits. Not-a-number gives 0.
constexpr int32_t TruncateToInt(double value) {
  if (value > INT32_MIN && value < INT32_MAX) return static_cast<int32_t>(value);
  if (value > 0.0) return INT32_MAX;
  return value < 0.0 ? INT32_MIN : 0;
}

/// The nearest integer, halves away from zero, saturated to 32 bits. Not-a-number gives 0.
constexpr int32_t RoundHalfAway(double value) { return TruncateToInt(value >= 0.0 ? value + 0.5 : value - 0.5); }

/// `index` brought into [0, count) by whole multiples of `count`; unchanged when `count` is not positive.
constexpr int32_t WrapIndex(int32_t index, int32_t count) {
  if (count <= 0 || (index >= 0 && index < count)) return index;
  const int32_t remainder = index % count;
  return remainder < 0 ? remainder + count : remainder;
}

/// `value` brought into [0, period) by whole periods; unchanged when `period` is not positive. A value that is not
/// finite gives 0.
inline double WrapDouble(double value, double period) {
  if (!(period > 0.0) || (value >= 0.0 && value < period)) return value;
  const double remainder = std::fmod(value, period);
  const double wrapped = remainder < 0.0 ? remainder + period : remainder;
  // A tiny negative remainder rounds up to the period itself.
  return wrapped > 0.0 && wrapped < period ? wrapped : 0.0;
}

/// A wide intermediate result as a score: at most `c_maxScore`, and no less than 32 bits can hold.
constexpr int32_t SaturateScore(int64_t score) {
  if (score > c_maxScore) return c_maxScore;
  return score < INT32_MIN ? INT32_MIN : static_cast<int32_t>(score);
}

/// A wide integer held within what 32 bits can hold.
constexpr int32_t SaturateToInt32(int64_t value) {
  return static_cast<int32_t>(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
}

/// The sum of two scores, at most `c_maxScore`.
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) { return SaturateScore(int64_t{a} + b); }

/// A score times a weight, at most `c_maxScore`.
constexpr int32_t SaturatingMul(int32_t weight, int32_t score) { return SaturateScore(int64_t{weight} * score); }

}  // namespace pondra

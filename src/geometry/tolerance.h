#pragma once

#include <cmath>

namespace pondra {

/// The two tolerances of the engine's geometry. Every other comparison of coordinates is exact.
inline constexpr double c_hundredthTolerance = 0.01;
inline constexpr double c_microTolerance = 1e-6;

/// Whether two values are equal (infinities too) or differ by strictly less than `tolerance`.
inline bool EqualWithin(double a, double b, double tolerance) { return a == b || std::abs(a - b) < tolerance; }
inline bool EqualWithinHundredth(double a, double b) { return EqualWithin(a, b, c_hundredthTolerance); }
inline bool EqualWithinMicro(double a, double b) { return EqualWithin(a, b, c_microTolerance); }

/// Whether `value` is at least `bound`, or would exceed it once raised by `tolerance`.
constexpr bool ReachesWithin(double value, double bound, double tolerance) {
  return value >= bound || value + tolerance > bound;
}

/// Whether `value` is at least `bound`, or exceeds the bound lowered by `tolerance`. It differs from ReachesWithin in
/// rounding only.
constexpr bool AtLeastWithin(double value, double bound, double tolerance) {
  return value >= bound || value > bound - tolerance;
}

/// Whether `value` falls short of `bound` by `margin` or more.
constexpr bool BelowBy(double value, double bound, double margin) { return !ReachesWithin(value, bound, margin); }
constexpr bool BelowByHundredth(double value, double bound) { return BelowBy(value, bound, c_hundredthTolerance); }

/// low <= value <= high.
constexpr bool InClosedRange(double value, double low, double high) { return low <= value && value <= high; }

/// low < value <= high.
constexpr bool InHalfOpenRange(double value, double low, double high) { return low < value && value <= high; }

}  // namespace pondra

#pragma once

namespace pondra {

/// The fraction that a percentage stands for.
constexpr double FromPercent(double percent) { return percent * 0.01; }

/// 0 when the divisor is.
constexpr double QuotientOrZero(double dividend, double divisor) { return divisor != 0.0 ? dividend / divisor : 0.0; }

/// `part` in percent of `whole`; 0 when that is 0.
constexpr double PercentOf(double part, double whole) { return QuotientOrZero(part, whole) * 100.0; }

}  // namespace pondra

#pragma once

#include <array>

namespace pondra {

/// The coefficients of a polynomial. A curve along a line keeps the factor of x^p at index p; a curve inside an area
/// keeps the factors of t^2, t and 1 at indices 1, 2 and 3.
using CurveCoefficients = std::array<double, 9>;

/// The smooth curve that was fitted last to a stretch of a line.
struct CurveFit {
  CurveCoefficients g_curveCoefficients{};
  bool failed = false;

  double g_fitChordLength = 0.0;
  double g_fitSideExcursion = 0.0;   ///< How far the line strays from the chord on the label's side.
  double g_fitOtherExcursion = 0.0;  ///< The same on the other side; negative.
  double g_lineChordArea = 0.0;      ///< The signed area between the line and the chord.
  double g_fitCurveArea = 0.0;       ///< The area under the fitted curve.
};

}  // namespace pondra

#pragma once

#include "layout/path/curve_fit_state.h"
#include "text/measure/box_extents.h"

// A label beside a winding line does not follow every bend, but a parabola that keeps clear of the stretch under it.
// The parabola stands on the chord of that stretch. These routines run within a layout: the line is in working slot 1
// and the label's block is scaled.

namespace pondra {

class Eng;

/// The slots that get the curves of the first and the second line of the text.
inline constexpr int c_firstCurveSlot = 2;
inline constexpr int c_secondCurveSlot = 3;

/// The two curves of split text: next to the line, and one line of text farther out. They change roles for a label
/// that its class sends to the other side.
enum class CurvePart { Inner = 1, Outer = 2 };

constexpr CurvePart OtherPart(CurvePart part) { return part == CurvePart::Inner ? CurvePart::Outer : CurvePart::Inner; }

/// Fits the position's curve, unless it has stored one, and builds the slots. Returns the part that it gave to the
/// first line, so that this should stand above the second. Builds nothing when it sets `g_geometryFailed` or the fit's
/// `failed`.
CurvePart FitCurveToLabelPath(Eng& eng, int ilab, OutlineCase mode, int ipos);

/// The same with the part of the first line given.
void FitCurveToLabelPathParts(Eng& eng, int ilab, OutlineCase mode, int ipos, CurvePart firstPart);

/// Fits the curve and stores it in the position, unless the fit fails. Leaves its measures in `eng.curveFit()`, and
/// uses up slot 2. When no parabola keeps clear of the line, the curve is the chord.
void FitLabelCurve(Eng& eng, int ilab, OutlineCase mode, int ipos);

/// Makes `slot` the current curve, moved out by the label's offset and the height of `part`. The label of a river, and
/// one that follows the outside of an area, get the smoothed parallel of their whole feature instead.
void BuildPartCurvePath(Eng& eng, int ilab, int ipos, CurvePart part, int slot);

/// For coefficients that begin with the constant term.
double EvaluatePathPolynomial(const CurveCoefficients& curve, int degree, double x);
bool IsPolynomialLinear(const CurveCoefficients& curve, int degree);

}  // namespace pondra

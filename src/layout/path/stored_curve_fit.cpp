/*
 * Moves a fitted curve and its chord's ends between the current state and one position, so that
 * the fit can be taken up again instead of computed.
 */
#include "layout/path/stored_curve_fit.h"

#include <algorithm>

#include "engine/paths/chord_cursor.h"
#include "engine/store/position_accessors.h"
#include "layout/path/curve_fit_state.h"

namespace pondra {

void StoreCurveFit(Eng& eng, int ilab, int ipos, int degree) {
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  position.fitCurveStored = true;

  TrialPositionFitCurve& fit = position.fitCurve.Edit();
  fit.dis = FloatPoint::From(eng.chordCursor().g_chordStart.point);
  fit.rad = FloatPoint::From(eng.chordCursor().g_chordEnd.point);
  std::copy_n(eng.curveFit().g_curveCoefficients.begin(), degree + 1, fit.coefficients.begin());
}

// Does not look at `fitCurveStored`: the caller must know that a fit of the same degree was stored
// before.
void LoadStoredCurveFit(Eng& eng, int ilab, int ipos, int degree) {
  const TrialPositionFitCurve& fit = *PositionAt(eng, ilab, ipos).fitCurve;
  eng.chordCursor().g_chordStart.point = fit.dis.ToPoint();
  eng.chordCursor().g_chordEnd.point = fit.rad.ToPoint();
  std::copy_n(fit.coefficients.begin(), degree + 1, eng.curveFit().g_curveCoefficients.begin());
}

}  // namespace pondra

/*
 * Copies a curve and the two ends of its chord between the engine's shared state and a trial
 * position. The ends are narrowed to float when stored, so a load gives back rounded points. Store
 * and load must be given the same degree, because the degree itself is not kept.
 */
#include "layout/path/position_curve.h"

#include <algorithm>
#include <array>

#include "engine/paths/chord_cursor.h"
#include "engine/paths/working_paths.h"
#include "engine/run/map_extent.h"
#include "engine/store/position_accessors.h"
#include "layout/path/curve_fit_state.h"

namespace pondra {
namespace {

/// Where a position keeps the coefficients at indices 1 to 5.
constexpr std::array c_storedCoefficients{&TrialPositionCurve::CrvCoefficient1, &TrialPositionCurve::CrvCoefficient2,
                                          &TrialPositionCurve::CrvCoefficient3, &TrialPositionCurve::CrvCoefficient4,
                                          &TrialPositionCurve::CrvCoefficient5};

}  // namespace

void StorePositionCurve(Eng& eng, int ilab, int ipos, const Segment& chord, int degree, int pathSlot) {
  TrialPositionCurve& curve = PositionAt(eng, ilab, ipos).curve.Edit();
  curve.IsCrvStored = true;
  curve.CrvDisX = static_cast<float>(chord.start.x);
  curve.CrvDisY = static_cast<float>(chord.start.y);
  curve.CrvRadX = static_cast<float>(chord.end.x);
  curve.CrvRadY = static_cast<float>(chord.end.y);
  // Degree 3 copies terms 0 to 3, from indices 1 to 4; a degree above 4 would run past the five
  // members.
  for (int term = 0; term <= degree; ++term) {
    curve.*c_storedCoefficients[term] = eng.curveFit().g_curveCoefficients[term + 1];
  }
  if (pathSlot > 0) {
    const double longerSide = std::max(eng.mapExtent().width, eng.mapExtent().height);
    // The length becomes a share of the map's longer side: 50 on a map of 200 by 100 gives 0.25.
    curve.CrvLenNorm = static_cast<float>(PolylineLength(WorkingPath(eng, pathSlot)) / longerSide);
  }
}

void LoadPositionCurve(Eng& eng, int ilab, int ipos, int degree) {
  const TrialPositionCurve& curve = *PositionAt(eng, ilab, ipos).curve;
  eng.chordCursor().g_chordStart.point = {curve.CrvDisX, curve.CrvDisY};
  eng.chordCursor().g_chordEnd.point = {curve.CrvRadX, curve.CrvRadY};
  for (int term = 0; term <= degree; ++term) {
    eng.curveFit().g_curveCoefficients[term + 1] = curve.*c_storedCoefficients[term];
  }
}

}  // namespace pondra

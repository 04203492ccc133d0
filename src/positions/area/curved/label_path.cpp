/*
 * Keeps a fit with a trial position as a chord and three parabola terms, and later rebuilds from
 * them the path that the label is laid on. Both directions pass the terms through the engine's one
 * shared coefficient array, so it holds only the latest fit stored or loaded. The rebuilt path
 * goes into a working slot and replaces what was there.
 */
#include "positions/area/curved/label_path.h"

#include <cmath>
#include <tuple>

#include "engine/paths/chord_cursor.h"
#include "engine/paths/working_path_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "geometry/angle.h"
#include "model/style/area_placement_properties.h"
#include "positions/area/curved/centre_line.h"
#include "positions/area/curved/centre_line_fit.h"
#include "positions/area/curved/river_positions.h"
#include "positions/area/inside/position_curve.h"
#include "positions/path/curve_fit_state.h"

namespace pondra {
namespace {

constexpr int c_parabolaDegree = 2;
constexpr int c_numCurveSegments = 100;

/// Where `g_curveCoefficients` has the terms of an area's parabola.
constexpr int c_quadraticTerm = 1;
constexpr int c_linearTerm = 2;
constexpr int c_constantTerm = 3;

// The load fills the shared terms and the chord cursor, so both are read after it. `quality` is
// not restored and stays 0.
CentreLineFit LoadCentreLineFit(Eng& eng, int ilab, int ipos) {
  LoadPositionCurve(eng, ilab, ipos, c_parabolaDegree);
  const CurveCoefficients& terms = eng.curveFit().g_curveCoefficients;
  return {.chord = {eng.chordCursor().g_chordStart.point, eng.chordCursor().g_chordEnd.point},
          .curve = {terms[c_constantTerm], terms[c_linearTerm], terms[c_quadraticTerm]}};
}

// Samples at even steps along the chord, both ends included, which gives 101 points. With ends at
// -50 and 50 in the frame the step is 1.
void AppendParabola(Polyline& path, const CentreLineFit& fit) {
  const ChordFrame frame(fit.chord);
  const double start = frame(fit.chord.start).x;
  const double step = (frame(fit.chord.end).x - start) / c_numCurveSegments;
  for (int index = 0; index <= c_numCurveSegments; ++index) {
    const double along = start + index * step;
    path.Append(frame({along, fit.curve.At(along)}));
  }
}

void TurnBack(Polyline& path, const TrialPositionCurve& stored) {
  if (stored.RotAngle == 0.0f) return;
  // The negated angle undoes the area's turn, about the same pivot.
  const double angle = ToRadians(-stored.RotAngle);
  path.RotateAbout(stored.rotPivot, std::sin(angle), std::cos(angle));
}

bool RunsLeftwards(const Polyline& path) {
  // Compares x first and y only on a tie: from (10, 5) to (10, 2) counts as leftwards, so an
  // upright path has a fixed direction too.
  return std::tie(path.Last().x, path.Last().y) < std::tie(path.First().x, path.First().y);
}

}  // namespace

void StoreCentreLineFit(Eng& eng, int ilab, int ipos, const CentreLineFit& fit) {
  // `StorePositionCurve` is passed the chord but not the terms, so they must be in the shared
  // array before the call.
  CurveCoefficients& terms = eng.curveFit().g_curveCoefficients;
  terms[c_quadraticTerm] = fit.curve.quadratic;
  terms[c_linearTerm] = fit.curve.linear;
  terms[c_constantTerm] = fit.curve.constant;
  StorePositionCurve(eng, ilab, ipos, fit.chord, c_parabolaDegree, c_centreLineSlot);
}

void BuildCurvedAreaLabelPath(Eng& eng, int ilab, int ipos) {
  Polyline& path = eng.workingPaths().slots[c_areaLabelPathSlot];
  if (Lab_AreaProperties(eng, ilab)->areaMode == AreaMode::River) {
    path = RiverLine(eng, ilab);
    return;
  }

  const CentreLineFit fit = LoadCentreLineFit(eng, ilab, ipos);
  // The constant term is not looked at: without the other two the path is just the chord's two
  // ends.
  const bool isStraight = fit.curve.quadratic == 0.0 && fit.curve.linear == 0.0;
  path.Clear();
  if (isStraight) {
    path.Append(fit.chord.start);
    path.Append(fit.chord.end);
  } else {
    AppendParabola(path, fit);
  }
  // Turning comes before the direction test, as it can change which end is on the left. A straight
  // path keeps the direction of its chord.
  TurnBack(path, *PositionAt(eng, ilab, ipos).curve);
  if (!isStraight && RunsLeftwards(path)) path.Reverse();
}

}  // namespace pondra

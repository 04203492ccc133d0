/*
 * Rebuilds the curve of an area's label as a polyline in a working slot, from the parabola that
 * its trial position keeps. Loading that curve fills the engine's shared chord cursor and
 * coefficients, which are then copied into one local value. The points are made in the chord's
 * frame, turned back to the map, and only then put in reading order, since the turn can change
 * which end lies left.
 */
#include "layout/path/label_path.h"

#include <cmath>
#include <tuple>

#include "engine/paths/chord_cursor.h"
#include "engine/paths/working_path_state.h"
#include "engine/run/run_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "geometry/angle.h"
#include "geometry/parabola.h"
#include "layout/path/curve_fit_state.h"
#include "layout/path/position_curve.h"
#include "model/features/feature.h"
#include "model/style/area_placement_properties.h"
#include "model/style/font.h"

namespace pondra {
namespace {

constexpr int c_numCurveSegments = 100;

/// A parabola in the `ChordFrame` of its chord.
struct ChordCurve {
  Segment chord;
  Parabola curve;
};

ChordCurve LoadChordCurve(Eng& eng, int ilab, int ipos) {
  LoadPositionCurve(eng, ilab, ipos, c_parabolaDegree);
  const CurveCoefficients& terms = eng.curveFit().g_curveCoefficients;
  // The stored terms begin with the quadratic one, while `Parabola` takes the constant first.
  return {.chord = {eng.chordCursor().g_chordStart.point, eng.chordCursor().g_chordEnd.point},
          .curve = {terms[c_constantTerm], terms[c_linearTerm], terms[c_quadraticTerm]}};
}

void AppendParabola(Polyline& path, const ChordCurve& fit) {
  const ChordFrame frame(fit.chord);
  const double start = frame(fit.chord.start).x;
  const double step = (frame(fit.chord.end).x - start) / c_numCurveSegments;
  // Both ends are included, which makes 101 points; a span from -20 to 30 gives steps of 0.5.
  for (int index = 0; index <= c_numCurveSegments; ++index) {
    const double along = start + index * step;
    path.Append(frame({along, fit.curve.At(along)}));
  }
}

void TurnBack(Polyline& path, const TrialPositionCurve& stored) {
  if (stored.RotAngle == 0.0f) return;
  const double angle = ToRadians(-stored.RotAngle);
  path.RotateAbout(stored.rotPivot, std::sin(angle), std::cos(angle));
}

bool RunsLeftwards(const Polyline& path) {
  // The height decides only between ends of equal x, so a path from (5, 9) to (5, 2) is reversed
  // and then runs upwards.
  return std::tie(path.Last().x, path.Last().y) < std::tie(path.First().x, path.First().y);
}

}  // namespace

const Polyline& RiverLine(const Eng& eng, int ilab) {
  const RawLabel& label = LabelObject(eng, ilab);
  return label.GetFeature()->GetOffsetOutline(label.font()->GetSize(), RunShortcuts(eng));
}

void BuildCurvedAreaLabelPath(Eng& eng, int ilab, int ipos) {
  Polyline& path = eng.workingPaths().slots[c_areaLabelPathSlot];
  if (Lab_AreaProperties(eng, ilab)->areaMode == AreaMode::River) {
    // This copy is neither turned nor reversed, so it keeps the direction of the river's own line.
    path = RiverLine(eng, ilab);
    return;
  }

  const ChordCurve fit = LoadChordCurve(eng, ilab, ipos);
  const bool isStraight = fit.curve.quadratic == 0.0 && fit.curve.linear == 0.0;
  path.Clear();
  if (isStraight) {
    path.Append(fit.chord.start);
    path.Append(fit.chord.end);
  } else {
    AppendParabola(path, fit);
  }
  // The position must hold a curve here, for a straight label too.
  TurnBack(path, *PositionAt(eng, ilab, ipos).curve);
  if (!isStraight && RunsLeftwards(path)) path.Reverse();
}

}  // namespace pondra

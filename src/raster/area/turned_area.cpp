/*
 * Turns an area for the placing of its label, then brings area, grid and label back to the map's
 * orientation. The turn and its undoing share the pivot in the feature store, so the undo must
 * come before another area moves it. The local grid is swapped through two snapshots, the first
 * for the area as it lies and the second for the turned one.
 */
#include "raster/area/turned_area.h"

#include <cmath>

#include "engine/store/features/feature_rotation.h"
#include "engine/store/position_accessors.h"
#include "geometry/angle.h"
#include "geometry/quad.h"
#include "model/features/area/area_feature.h"
#include "model/features/area/prepared_areas.h"
#include "raster/area/grid_snapshots.h"
#include "raster/area/local_area_grid.h"
#include "raster/area/local_area_grid_state.h"

namespace pondra {
namespace {

constexpr int c_turnedAreaSlot = 1;

/// Notes the turn with its pivot, since the engine's pivot moves on to the next area.
void SetPositionsCurveValue(Eng& eng, int ilab, double angle, int first, int last) {
  if (angle == 0.0) return;
  for (int ipos = first; ipos <= last; ++ipos) {
    TrialPositionCurve& curve = PositionAt(eng, ilab, ipos).curve.Edit();
    curve.RotAngle = static_cast<float>(angle);
    curve.rotPivot = eng.featureStore().m_rotationPivot;
  }
}

}  // namespace

double PrepareAreaLabelRaster(Eng& eng, int iftr, bool isCJK, double tolerance) {
  double angle = FeatureExtremeVerticesDiagonal(eng, iftr, isCJK, tolerance);
  if (IsFeatureRingDegenerate(eng, iftr)) {
    UnrotateFeatureAboutPivot(eng, iftr, angle);
    // With an angle of 0, the later undo leaves the label's positions as they are.
    angle = 0.0;
  }
  PrepareAreaFeatureSlot(eng, iftr, c_turnedAreaSlot);

  if (eng.localAreaGrid().g_areaRasterReady) {
    RestoreAreaGridSnapshot(eng, iftr, AreaGridSnapshot::Second);
  } else {
    BuildAreaLabelRaster(eng, iftr, angle);
    SaveAreaGridSnapshot(eng, AreaGridSnapshot::Second);
    eng.localAreaGrid().g_areaRasterReady = true;
  }
  return angle;
}

void RotateLabelTrialPositions(Eng& eng, int ilab, int first, int last, double angle) {
  if (angle == 0.0) return;
  const double cosine = std::cos(ToRadians(-angle));
  const double sine = std::sin(ToRadians(-angle));
  const Point2D pivot = eng.featureStore().m_rotationPivot;

  RawLabel& label = LabelObject(eng, ilab);
  // The bounds from before the turn would only widen the union, so they start afresh; a partial
  // range keeps them for the positions not turned.
  if (first == 1 && last == label.PositionCount()) label.TrlPsnsBnds = {};
  for (int ipos = first; ipos <= last; ++ipos) {
    TrialPosition& position = label.Position(ipos);
    position.cnt = RotatePoint(position.cnt, pivot, cosine, sine);
    position.angle = static_cast<float>(position.angle - angle);
    if (!position.bounds.IsStored()) continue;

    // The upright box round a turned box can grow: 4 by 2 turned by 45 degrees gives about 4.24 by
    // 4.24.
    const Envelope box = QuadEnvelope(RotatedQuad(QuadFromEnvelope(position.bounds.ToEnvelope()), pivot, cosine, sine));
    position.bounds = PositionBounds::From(box);
    label.TrlPsnsBnds = EnvelopeWidth(label.TrlPsnsBnds) > 0.0 ? UnionEnvelope(label.TrlPsnsBnds, box) : box;
  }
}

void UndoAreaLabelRotation(Eng& eng, int iftr, int ilab, double angle, int first, int last) {
  RotateFeatureAboutPivot(eng, iftr, -angle);
  PrepareAreaFeatureSlot(eng, iftr, 0);
  RestoreAreaGridSnapshot(eng, iftr, AreaGridSnapshot::First);
  // Area and grid are back by now even when no position was made.
  if (first > last) return;

  // The first position decides for the whole range, so straight and curved ones must not be mixed
  // in it.
  if (PositionAt(eng, ilab, first).crvId == 0) {
    RotateLabelTrialPositions(eng, ilab, first, last, angle);
  } else {
    SetPositionsCurveValue(eng, ilab, angle, first, last);
  }
}

}  // namespace pondra

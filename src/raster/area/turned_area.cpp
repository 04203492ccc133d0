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

}  // namespace

double PrepareAreaLabelRaster(Eng& eng, int iftr, bool isCJK, double tolerance) {
  double angle = FeatureExtremeVerticesDiagonal(eng, iftr, isCJK, tolerance);
  if (IsFeatureRingDegenerate(eng, iftr)) {
    UnrotateFeatureAboutPivot(eng, iftr, angle);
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
  if (first == 1 && last == label.PositionCount()) label.TrlPsnsBnds = {};
  for (int ipos = first; ipos <= last; ++ipos) {
    TrialPosition& position = label.Position(ipos);
    position.cnt = RotatePoint(position.cnt, pivot, cosine, sine);
    position.angle = static_cast<float>(position.angle - angle);
    if (!position.bounds.IsStored()) continue;

    const Envelope box = QuadEnvelope(RotatedQuad(QuadFromEnvelope(position.bounds.ToEnvelope()), pivot, cosine, sine));
    position.bounds = PositionBounds::From(box);
    label.TrlPsnsBnds = EnvelopeWidth(label.TrlPsnsBnds) > 0.0 ? UnionEnvelope(label.TrlPsnsBnds, box) : box;
  }
}

}  // namespace pondra

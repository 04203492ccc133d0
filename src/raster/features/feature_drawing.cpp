/*
 * Turns a feature into writes of its weights, positive to add and negative to erase, so that an
 * erase cancels an add made with the same weights and geometry. The symbol is drawn first, by
 * kind, and then the interior. `TraceOfDrawing` predicts the side effects without drawing, so its
 * conditions have to follow those of the drawing methods.
 */
#include "raster/features/feature_drawing.h"

#include "engine/run/callbacks.h"
#include "engine/run/quality_settings.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_store.h"
#include "layout/measures/label_measures.h"
#include "raster/features/area_fill.h"
#include "raster/features/line_drawing.h"
#include "raster/features/street_raster.h"
#include "raster/features/symbol_drawing.h"

namespace pondra {
namespace {

bool IsLabelledAlongBoundary(const Eng& eng, int iftr) {
  const int ilab = NthLabelOfFeature(eng, iftr, 1);
  return ilab != 0 && IsLastPositionRadialOffset(eng, ilab);
}

void RasteriseFeatureSymbol(Eng& eng, FeatureRasterMode mode, int iftr) {
  const int32_t symbolWeight = iprm_rb_ftr_wgt(eng, iftr);
  if (symbolWeight < 1) return;

  const int32_t weight = SignedWeight(mode, symbolWeight);
  const PlacementKind kind = FeatureKind(eng, iftr);
  if (kind == PlacementKind::Point) {
    RasterisePointSymbol(eng, iftr, weight);
  } else if (kind != PlacementKind::Street) {
    RasterisePolyline(eng, iftr, {weight});
    // The shared boundary is written in the full modes alone. Erasing in full what was added with
    // `Add` would subtract cells that were never written.
    if (kind == PlacementKind::Area && IsFullMode(mode) && IsLabelledAlongBoundary(eng, iftr)) {
      RasteriseSharedAreaBoundary(eng, iftr, weight);
    }
  } else if (eng.quality().lqlt_ras_2) {
    RasteriseStreet(eng, NthLabelOfFeature(eng, iftr, 1), iftr, mode);
  } else {
    RasteriseStreetSegments(eng, iftr, {weight});
  }
}

/// A point without a symbol is placed like an area, but encloses nothing.
bool HasInterior(const Eng& eng, int iftr) {
  return IsAreaKind(FeatureKind(eng, iftr)) && !IsPointFeatureWithoutSymbol(eng, iftr);
}

}  // namespace

void RasteriseFeatureGeometry(Eng& eng, FeatureRasterMode mode, int iftr) {
  // Polled before the first cell changes, so a stop here leaves the feature whole.
  if (IsEraseMode(mode)) CheckHalt(eng);
  if (iprm_rb_ftr_sup(eng, iftr)) return;
  RasteriseFeatureSymbol(eng, mode, iftr);
  if (HasInterior(eng, iftr) && !IsAreaInteriorSwitchedOut(eng, iftr)) RasteriseFeatureInterior(eng, mode, iftr);
}

// Symbol weight counts for points and streets only: an area with symbol weight 3 and interior
// weight 0 gives `None`, and with interior weight 2 `ReleasedAreas`.
DrawingTrace TraceOfDrawing(const Eng& eng, int iftr) {
  if (iprm_rb_ftr_sup(eng, iftr)) return DrawingTrace::None;
  const PlacementKind kind = FeatureKind(eng, iftr);
  if (iprm_rb_ftr_wgt(eng, iftr) >= 1 && (kind == PlacementKind::Point || kind == PlacementKind::Street)) {
    return DrawingTrace::Other;
  }
  const bool fillsInterior =
      HasInterior(eng, iftr) && !IsAreaInteriorSwitchedOut(eng, iftr) && iprm_rb_ftr_int_wgt(eng, iftr) >= 1;
  return fillsInterior ? DrawingTrace::ReleasedAreas : DrawingTrace::None;
}

// Does not ask whether the interior is switched out. `SwitchAreaFeatureInterior` sets that mark
// before it calls this, so a test here would block its erase.
void RasteriseFeatureInterior(Eng& eng, FeatureRasterMode mode, int iftr) {
  const int32_t weight = iprm_rb_ftr_int_wgt(eng, iftr);
  if (weight >= 1) RasteriseAreaInterior(eng, iftr, AreaFill::Usual, {SignedWeight(mode, weight)});
}

}  // namespace pondra

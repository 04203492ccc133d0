/*
 * Tests whether a laid-out label reaches into its area, and ranks the trial positions of an area's
 * label. The edge test takes its input from shared engine state, namely the corner arrays, the
 * search box and the current label block, so all three must describe the label in question when it
 * is called. The ranking passes one filter mode through a fixed series of steps.
 */
#include "positions/area/inside/area_filters.h"

#include <algorithm>

#include "engine/records/current_label_state.h"
#include "engine/records/filter_scratch.h"
#include "engine/store/label_store.h"
#include "model/features/area/area_queries.h"
#include "positions/area/inside/curve_ranks.h"
#include "positions/filter/edge_samples.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/area/local_grid_queries.h"
#include "raster/raster_window.h"
#include "support/scoped_restore.h"

namespace pondra {
namespace {

/// A sample within this share of a character's size from a point counts as that point.
constexpr double c_samePointShare = 0.01;

}  // namespace

bool LabelEdgeCrossesAreaGrid(Eng& eng, int ilab, Point2D point) {
  // Puts the local grid's window back on every way out, the early return below included.
  const ScopedRestore window(eng.localAreaGrid().window);
  if (!ClassifyPointByBoundaryColumns(eng, point, WorldToRasterRow(eng, eng.corners().g_searchBox.ymin))) return false;

  const CurrentLabelBlock& font = eng.currentLabel().block;
  // The larger of the two sizes counts: a width unit of 120 and a text height of 200 give a
  // tolerance of 2.
  const double tolerance = c_samePointShare * std::max(font.widthUnit, font.textHeight);
  const int iftr = LabelFeatureIndex(eng, ilab);
  const int numSamples = eng.filterScratch().g_edgeSamples;
  return AnyCell(eng.corners(), [&](const Quad& cell) {
    for (int corner = 0; corner < Quad::c_numCorners; ++corner) {
      const Point2D start = QuadCorner(cell, corner - 1);
      if (SampleSegmentInAreaGrid(eng, start, cell[corner], iftr, point, numSamples, tolerance)) return true;
    }
    return false;
  });
}

void FilterAreaLabelPositions(Eng& eng, int ilab, FilterMode mode) {
  RankPositionsBySurroundings(eng, ilab, mode);
  RankCurvedAreaPositionsByZone(eng, ilab, mode);
  RankCurvedAreaPositionsByFit(eng, ilab, mode);
  RankPositionsByForm(eng, ilab, mode);
}

}  // namespace pondra

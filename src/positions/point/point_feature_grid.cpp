/*
 * Decides whether a label position may stay with regard to the map's other point features. The
 * cheap answers come first: the label's settings, then its score in the feature raster, and only a
 * score above nothing leads to a comparison of exact coordinates. For that, the weighted points
 * are sorted into a square grid over the map, which the first such comparison fills and the engine
 * then holds for later ones. Filling and looking up share one cell calculation, so a point is
 * found under the cells of any bounds that contain it.
 */
#include "positions/point/point_feature_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_options.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "model/features/feature_tables.h"
#include "model/style/point_placement_properties.h"
#include "model/style/symbol_properties.h"
#include "raster/cost/position_cost.h"
#include "support/numeric.h"
#include "support/percent.h"

namespace pondra {
namespace {

struct GridCell {
  int column = 0;
  int row = 0;
};

GridCell CellOf(const Eng& eng, Point2D point) {
  const int divisions = eng.pointFeatureGrid().divisions;
  const auto division = [&](double value, double low, double high) {
    const double cellSize = (high - low) * (1.0 / divisions);
    // With 10 divisions over 0 to 200 a cell is 20 wide: 45 falls in cell 2, and 200 would give 10
    // and is held at 9.
    return std::clamp(TruncateToInt(QuotientOrZero(value - low, cellSize)), 0, divisions - 1);
  };
  const Envelope& map = eng.options().m_mapBounds;
  return {division(point.x, map.xmin, map.xmax), division(point.y, map.ymin, map.ymax)};
}

// Both passes of the build go by this test, so the count that sizes the grid agrees with the
// points put into it.
bool IsWeightedPoint(const Feature& feature) {
  return feature.type() == FeatureType::Point && feature.symbol()->GetWeight() != 0;
}

/// Enough columns and rows that a cell holds only a few points, however many the map has: a test looks at the cells
/// under one label.
int DivisionsFor(const Eng& eng, int pointCount) {
  if (IsPlainRun(eng)) return PointFeatureGrid::c_minDivisions;
  // 80,000 points make 10,000 cells, so 100 columns and 100 rows. Fewer than 800 points end at the
  // lower limit, and more than 8 million at the upper one.
  const int divisions = TruncateToInt(std::sqrt(static_cast<double>(pointCount) / PointFeatureGrid::c_pointsPerCell));
  return std::clamp(divisions, PointFeatureGrid::c_minDivisions, PointFeatureGrid::c_maxDivisions);
}

void BuildPointFeatureGrid(Eng& eng) {
  PointFeatureGrid& grid = eng.pointFeatureGrid();
  int pointCount = 0;
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    if (IsWeightedPoint(FeatureObject(eng, iftr))) ++pointCount;
  }
  // The divisions must be set before the second pass, since both `CellOf` and `Cell` read them.
  grid.divisions = DivisionsFor(eng, pointCount);
  grid.cells.assign(static_cast<size_t>(grid.divisions) * grid.divisions, {});
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    const Feature& feature = FeatureObject(eng, iftr);
    if (!IsWeightedPoint(feature)) continue;
    const Point2D point = feature.geometry().First();
    const GridCell cell = CellOf(eng, point);
    grid.Cell(cell.column, cell.row).push_back(point);
  }
  grid.built = true;
}

bool MayCoverPointFeatures(const Eng& eng, int ilab) {
  const PointLabelPlacementProperties* point = Lab_PointProperties(eng, ilab);
  return iprm_rb_lab_xdel_ovl(eng, ilab) || Lab_Properties(eng, ilab)->offset.offsetRange != 0.0 ||
         (point && point->shiftAllowed);
}

bool HoldsAnotherPoint(Eng& eng, const Envelope& bounds, Point2D ownPoint) {
  PointFeatureGrid& grid = eng.pointFeatureGrid();
  if (!grid.built) BuildPointFeatureGrid(eng);

  // The label's own point may be in the grid too, and nothing but its coordinates tells it apart.
  const auto isCovered = [&](Point2D point) { return EnvelopeContainsPoint(bounds, point) && point != ownPoint; };
  // Corners off the map are moved to the border cells, just as points off the map are, so the
  // range from first to last still takes in each point within the bounds.
  const GridCell first = CellOf(eng, LowerLeft(bounds));
  const GridCell last = CellOf(eng, UpperRight(bounds));
  for (int column = first.column; column <= last.column; ++column) {
    for (int row = first.row; row <= last.row; ++row) {
      if (std::ranges::any_of(grid.Cell(column, row), isCovered)) return true;
    }
  }
  return false;
}

}  // namespace

bool IsPositionClearOfPointFeatures(Eng& eng, int ilab, int iftr, int ipos) {
  if (MayCoverPointFeatures(eng, ilab)) return true;
  if (RasterScoreTrialPosition(eng, ilab, ipos, {.mode = ScoreMode::Features}).featureSum == 0) return true;
  return !HoldsAnotherPoint(eng, PositionAt(eng, ilab, ipos).bounds.ToEnvelope(), FeatureFirstPoint(eng, iftr));
}

}  // namespace pondra

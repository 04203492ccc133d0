#include "raster/area/marked_cells.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/label_store.h"
#include "model/labels/raw_label.h"
#include "raster/area/local_area_grid_state.h"
#include "support/percent.h"
#include "text/measure/derived_parameters.h"
#include "text/measure/dimension_tables.h"

namespace pondra {
namespace {

constexpr int32_t c_fewestSamples = 5;

/// An area whose cells are finer than the map's raster gets fewer samples in proportion, down to this share.
constexpr double c_leastSampleShare = 0.1;

// By how much the sample shrinks for a label that may leave its area, and on a map of nothing but plain area labels.
constexpr int32_t c_untrimmedThinning = 4;
constexpr int32_t c_areaMapThinning = 2;

/// A cell within one in so many of the window's columns and rows of the seed cell has a second chance to stay.
constexpr int32_t c_nearSeedFraction = 10;
constexpr double c_secondChanceDraw = 0.9;

/// The most cells that a grid of the largest size has, whose seeded generators are kept.
constexpr int32_t c_largestKeptSeed = 100 * 100;

/// Clears the first `count` marked cells on the way from `cell` across the window.
void ClearMarkedCellsFrom(LocalAreaGrid& grid, GridCell cell, GridCell step, int32_t count) {
  for (; count > 0 && grid.window.Contains(cell.column, cell.row); cell = cell + step) {
    if (grid.layers[cell] != 0) --count;
    grid.layers[cell] = 0;
  }
}

/// Clears the cells that are less than half the label's size from the ends of their column or row.
void TrimByLabelSize(Eng& eng, int ilab, double marginPercent) {
  LocalAreaGrid& grid = eng.localAreaGrid();
  const auto halfInCells = [&](double size, double cellSize) {
    return RoundHalfAway((size - size * FromPercent(marginPercent)) / (2.0 * cellSize));
  };
  const bool hasSplit = LabelObject(eng, ilab).splitIndex != 0;
  const int32_t columns = halfInCells(GetLabelTextWidth(eng, ilab, hasSplit ? 1 : 0), grid.cellWidth);
  const int32_t rows = halfInCells(GetLabelDimY1(eng, ilab), grid.cellHeight);

  const CellRect& window = grid.window;
  for (int32_t column = window.firstColumn; column <= window.lastColumn; ++column) {
    ClearMarkedCellsFrom(grid, {column, window.firstRow}, {0, 1}, rows);
    ClearMarkedCellsFrom(grid, {column, window.lastRow}, {0, -1}, rows);
  }
  for (int32_t row = window.firstRow; row <= window.lastRow; ++row) {
    ClearMarkedCellsFrom(grid, {window.firstColumn, row}, {1, 0}, columns);
    ClearMarkedCellsFrom(grid, {window.lastColumn, row}, {-1, 0}, columns);
  }
}

int32_t SampleSize(const Eng& eng, int numVariants, EdgeTrim trim) {
  int32_t samples = eng.quality().iqlt_bcs;
  if (trim == EdgeTrim::None) {
    samples /= c_untrimmedThinning;
  } else if (eng.runState().m_rastScoreSwitch) {
    samples /= c_areaMapThinning;
  }
  const double share = std::clamp(eng.localAreaGrid().cellRatio, c_leastSampleShare, 1.0);
  return std::max(c_fewestSamples, TruncateToInt(samples * share / numVariants));
}

bool IsNearSeed(const LocalAreaGrid& grid, GridCell cell) {
  const auto isNear = [](int32_t steps, CellRange across) {
    return std::abs(steps) <= (across.last - across.first) / c_nearSeedFraction;
  };
  return isNear(cell.column - grid.seedCell.column, grid.window.Columns()) &&
         isNear(cell.row - grid.seedCell.row, grid.window.Rows());
}

/// The generator as `seed` starts it.
Random SeededRandom(LocalAreaGrid& grid, int32_t seed) {
  if (seed < 0 || seed > c_largestKeptSeed) return Random(seed);
  std::vector<std::optional<Random>>& seeded = grid.m_seededRandoms;
  if (std::ssize(seeded) <= seed) seeded.resize(seed + 1);
  if (!seeded[seed]) seeded[seed].emplace(seed);
  return *seeded[seed];
}

/// Selection sampling: each cell stays with the chance that leaves `wanted` of them in the end.
void ThinMarkedCells(LocalAreaGrid& grid, Random& random, int32_t wanted, bool plain) {
  int32_t remaining = 0;
  ForEachCell(grid.window, [&](GridCell cell) { remaining += grid.layers[cell] != 0 ? 1 : 0; });
  if (plain) {
    random.Seed(remaining);
  } else {
    random = SeededRandom(grid, remaining);
  }

  ForEachCell(grid.window, [&](GridCell cell) {
    if (grid.layers[cell] == 0 || remaining <= wanted) return;
    if (remaining - wanted <= RandomUniform(random) * remaining) {
      --wanted;
    } else if (!IsNearSeed(grid, cell) || RandomUniform(random) < c_secondChanceDraw) {
      grid.layers[cell] = 0;
    }
    --remaining;
  });
}

std::optional<GridCell> FirstMarkedCellFrom(const LocalAreaGrid& grid, GridCell from) {
  for (GridCell cell = from; cell.row >= grid.window.firstRow; cell = {grid.window.firstColumn, cell.row - 1}) {
    for (; cell.column <= grid.window.lastColumn; ++cell.column) {
      if (grid.layers[cell] != 0) return cell;
    }
  }
  return std::nullopt;
}

}  // namespace

double SampleBoundaryCells(Eng& eng, int ilab, int numVariants, EdgeTrim trim) {
  const double marginPercent = AreaFitMarginPercent(eng, ilab);
  if (trim == EdgeTrim::ByLabelSize) TrimByLabelSize(eng, ilab, marginPercent);
  ThinMarkedCells(eng.localAreaGrid(), eng.runState().m_random, SampleSize(eng, numVariants, trim), IsPlainRun(eng));
  return marginPercent;
}

double AreaFitMarginPercent(const Eng& eng, int ilab) {
  return IsSpecialArea(eng, LabelFeatureIndex(eng, ilab)) ? 0.0 : GetCurvedAreaFactor(eng, ilab);
}

std::optional<GridCell> FindTopmostMarkedCell(const Eng& eng) {
  const LocalAreaGrid& grid = eng.localAreaGrid();
  return FirstMarkedCellFrom(grid, {grid.window.firstColumn, grid.window.lastRow});
}

std::optional<GridCell> NextMarkedCellInRow(const Eng& eng, GridCell cell) {
  return FirstMarkedCellFrom(eng.localAreaGrid(), {cell.column + 1, cell.row});
}

std::optional<GridCell> NextMarkedCellBelowRow(const Eng& eng, GridCell cell) {
  const LocalAreaGrid& grid = eng.localAreaGrid();
  return FirstMarkedCellFrom(grid, {grid.window.firstColumn, cell.row - 1});
}

}  // namespace pondra

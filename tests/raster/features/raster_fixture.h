#pragma once

#include <gmock/gmock.h>

#include <map>
#include <string>

#include "engine/run/run_state.h"
#include "engine/store/store_fixture.h"
#include "model/features/feature_tables.h"
#include "raster/features/feature_raster.h"
#include "raster/features/feature_raster_state.h"
#include "raster/raster_window.h"

namespace pondra {

/// An empty feature raster of 300 by 400 cells, in which cell (c, r) covers c - 1 to c and r - 1 to r.
class RasterFixture : public StoreFixture {
 protected:
  using enum FeatureRasterMode;

  RasterFixture() {
    raster.Allocate(300, 400);
    SetFullRasterWindow(eng);
    SetProcessNumber(eng, ProcessNumber::TrialPositions);
  }

  int WithSymbol(int iftr, PondraEngine::SymbolProperties* symbol, int32_t weight) {
    symbol->SetWeight(weight);
    FeatureObject(eng, iftr).SetSymbol(symbol);
    return iftr;
  }

  /// At (50, 50).
  int Symbol(PondraEngine::PointShape shape, double width, double height) {
    return WithSymbol(AddPoint(), eng.CreatePointSymbol(shape, width, height, 0.0), 1);
  }

  int Line(const Points& points, double width, int32_t weight = 1) {
    return WithSymbol(AddLine(points), eng.CreateLineSymbol(width, PondraEngine::LineSymbolCode::Plain, 0, 0), weight);
  }

  /// With an outline that is half a cell wide.
  int Area(const Points& ring, int32_t outlineWeight, int32_t interiorWeight) {
    PondraEngine::AreaSymbol* symbol = eng.CreateAreaSymbol(0.25);
    symbol->SetInteriorWeight(interiorWeight);
    return WithSymbol(AddArea(ring), symbol, outlineWeight);
  }

  /// The cells as digits, top row first, with "." for 0.
  std::vector<std::string> Picture(const CellRect& cells) const {
    std::vector<std::string> rows;
    for (int32_t row = cells.lastRow; row >= cells.firstRow; --row) {
      std::string& text = rows.emplace_back();
      for (int32_t column = cells.firstColumn; column <= cells.lastColumn; ++column) {
        text += raster.Cell(column, row) == 0 ? "." : std::to_string(raster.Cell(column, row));
      }
    }
    return rows;
  }

  /// How many cells hold each value other than 0.
  using Counts = std::map<int, int>;
  Counts CellCounts() const {
    Counts counts;
    for (int32_t column = 1; column <= raster.Columns(); ++column) {
      for (int32_t row = 1; row <= raster.Rows(); ++row) {
        if (raster.Cell(column, row) != 0) ++counts[raster.Cell(column, row)];
      }
    }
    return counts;
  }

  std::vector<int32_t> ReferenceCounts() const {
    const PerItemVector<int32_t>& counts = eng.featureStore().m_ftrRasterRefs;
    return {counts.begin(), counts.begin() + FeatureCount(eng)};
  }

  RasterGrid& raster = eng.featureRaster().m_featureRaster;
};

}  // namespace pondra

#pragma once

#include <gmock/gmock.h>

#include <string>

#include "engine/run/quality_settings.h"
#include "engine/store/store_fixture.h"
#include "model/features/feature_tables.h"
#include "raster/area/local_area_grid.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/area/local_window_scope.h"

namespace pondra {

/// Local grids of ten cells a side, so that an area 100 wide has cells of 10.
class AreaGridFixture : public StoreFixture {
 protected:
  /// A grid's cells as digits, top row first, with "." for 0.
  using Picture = std::vector<std::string>;

  AreaGridFixture() {
    eng.rasterWindow().fullBounds = {1, 1, 300, 400};
    RestoreFullRasterWindow(eng);
    eng.quality().lqlt_lrc = true;
    eng.quality().iqlt_lrc = 10;
  }

  /// Ten columns and five rows, in three layers.
  int BuildSlab(RawLabel* label = nullptr) {
    const int iftr = AddArea(Ring({0, 0, 100, 45}), label);
    BuildAreaLabelRaster(eng, iftr);
    return iftr;
  }

  void AddHole(int iftr, const Envelope& box) {
    FeatureObject(eng, iftr).holes().emplace_back().MutablePoints() = Ring(box);
  }

  Picture PictureOf(const AreaGrid& cells) const {
    Picture picture;
    for (int32_t row = grid.window.lastRow; row >= grid.window.firstRow; --row) {
      std::string& line = picture.emplace_back();
      for (int32_t column = grid.window.firstColumn; column <= grid.window.lastColumn; ++column) {
        line += cells.Cell(column, row) == 0 ? '.' : static_cast<char>('0' + cells.Cell(column, row));
      }
    }
    return picture;
  }

  /// Makes the window as large as the picture.
  void Paint(AreaGrid& cells, const Picture& picture) {
    cells = {};
    grid.window = {1, 1, static_cast<int32_t>(picture.front().size()), static_cast<int32_t>(picture.size())};
    ForEachCell(grid.window, [&](GridCell cell) {
      const char digit = picture[grid.window.lastRow - cell.row][cell.column - 1];
      cells[cell] = digit == '.' ? 0 : digit - '0';
    });
  }

  LocalAreaGrid& grid = eng.localAreaGrid();
};

}  // namespace pondra

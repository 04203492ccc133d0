#pragma once

#include <cstdint>

#include "engine/records/obstacle_state.h"
#include "engine/store/features/feature_store.h"
#include "features/obstacles/cell_index.h"

namespace pondra {

/// The row of `m_ftrCellTable` for the features that lie in no single cell of the coarse grid: the straddlers.
inline constexpr int32_t c_straddlerRow = 0;

/// The highest cell key of the coarse grid.
inline int32_t LastGridCell(const Eng& eng) {
  const int divisions = eng.mapExtent().m_numExtentDivs;
  return divisions * divisions;
}

/// Calls `visit(iftr)` for each feature in `m_ftrCellTable` that may reach into the cell, column or row that `key`
/// names; for key 0, for all of them.
template <typename Visit>
void ForEachFeatureNearCell(const Eng& eng, int32_t key, Visit visit) {
  for (int32_t row = c_straddlerRow; row <= LastGridCell(eng); ++row) {
    const FeatureCellRange filed = eng.obstacleGroups().m_ftrCellTable[row];
    if (filed.first == 0 || (row != c_straddlerRow && !CellKeyCovers(eng, key, row))) continue;

    const bool takeAll = row != c_straddlerRow || key <= 0;
    for (int position = filed.first; position <= filed.last; ++position) {
      const int iftr = ListedFeature(eng, position);
      if (takeAll || CellKeyCovers(eng, FeatureGroupCode(eng, iftr), key)) visit(iftr);
    }
  }
}

}  // namespace pondra

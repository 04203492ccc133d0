/*
 * Gives each listed feature a number for its place on the coarse grid, sorts the list by it and
 * records where the run of each cell begins and ends. The steps build on each other: keys need the
 * grid laid, and the table needs the list sorted. Between the steps, the keys travel as the
 * features' group codes.
 */
#include "features/obstacles/cell_index.h"

#include <algorithm>
#include <span>

#include "engine/records/obstacle_state.h"
#include "engine/store/features/feature_neighbours.h"
#include "engine/store/features/feature_store.h"

namespace pondra {
namespace {

// With 10 divisions, column 3 and row 4 give 24; column 3 alone gives -3, and row 4 alone -1004.
int32_t CellKey(const Eng& eng, int column, int row) {
  if (column > 0 && row > 0) return (column - 1) * eng.mapExtent().m_numExtentDivs + row;
  if (column > 0) return -column;
  return row > 0 ? -c_rowGroupOffset - row : c_noCellGroupCode;
}

}  // namespace

int32_t FeatureCellKey(const Eng& eng, int iftr, GridSelector selector) {
  return CellKey(eng, GridColumnContaining(eng, iftr, selector), GridRowContaining(eng, iftr, selector));
}

int32_t PointCellKey(const Eng& eng, Point2D point) {
  return CellKey(eng, GridColumnContaining(eng, point), GridRowContaining(eng, point));
}

// `cell` must be at least 1, since it is split back into column and row. With 10 divisions, 24
// gives 23 / 10 + 1 = 3 and 23 % 10 + 1 = 4, so the keys 24, -3, -1004 and 0 cover it.
bool CellKeyCovers(const Eng& eng, int32_t key, int32_t cell) {
  const int divisions = eng.mapExtent().m_numExtentDivs;
  const int column = (cell - 1) / divisions + 1;
  const int row = (cell - 1) % divisions + 1;
  return key == c_noCellGroupCode || key == cell || key == CellKey(eng, column, 0) || key == CellKey(eng, 0, row);
}

void AssignFeatureCellKeys(Eng& eng, GridSizing sizing, int32_t count, GridSelector selector) {
  SetupExtentDivisions(eng, sizing == GridSizing::ByListedCount ? count : FeatureCount(eng));
  FeatureStore& store = eng.featureStore();
  for (int position = 1; position <= count; ++position) {
    const int iftr = ListedFeature(eng, position);
    store.m_ftrIndexList.GrowTo(position) = iftr;
    SetFeatureGroupCode(eng, iftr, FeatureCellKey(eng, iftr, selector));
  }
  if (count <= 1) return;

  std::ranges::stable_sort(std::span(store.m_ftrIndexList).first(count), {},
                           [&](int iftr) { return FeatureGroupCode(eng, iftr); });
  store.m_ftrIndexListOn = true;
}

void BuildFeatureCellTable(Eng& eng, int32_t count) {
  auto& table = eng.obstacleGroups().m_ftrCellTable;
  table = {};
  for (int position = 1; position <= count; ++position) {
    // Negative keys sort ahead of 0 and of the cells, so the features without a single cell form
    // one unbroken run at the front, which row 0 takes.
    table[std::max(FeatureGroupCode(eng, ListedFeature(eng, position)), 0)].Include(position);
  }
}

int32_t IndexFeaturesOfKindByCell(Eng& eng, PlacementKind kind) {
  FeatureStore& store = eng.featureStore();
  if (store.m_numFtrsOfKind[kind] == 0) return 0;

  int32_t count = 0;
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    if (IsFeaturePurged(eng, iftr) || FeatureKind(eng, iftr) != kind) continue;
    store.m_ftrIndexList.GrowTo(++count) = iftr;
    // Set here too, because `AssignFeatureCellKeys` returns before setting it when only one
    // feature is listed.
    store.m_ftrIndexListOn = true;
  }
  AssignFeatureCellKeys(eng, GridSizing::ByFeatureCount, count, GridSelector::Envelope);
  BuildFeatureCellTable(eng, count);
  return count;
}

void CollectOverlappingFeaturesForConnection(Eng& eng, int iftr, ListStart start, int first, int last) {
  if (start == ListStart::Reset) eng.featureStore().m_numNeighbours = 0;
  AppendOverlappingFeatures(eng, iftr, first, last);
}

}  // namespace pondra

#pragma once

#include <cstdint>

#include "engine/run/map_extent.h"
#include "engine/store/placement_kind.h"

// Files features under the cell of the coarse grid that holds each of them whole. This overwrites the group codes and
// `m_ftrCellTable`, so the obstacle groups must be built again afterwards.

namespace pondra {

class Eng;

/// The key of the cell that holds a feature or a point: (column - 1) * divisions + row. Failing that, -c for column c
/// or -1000 - r for row r; and 0 when not even one of those holds it.
int32_t FeatureCellKey(const Eng& eng, int iftr, GridSelector selector);
int32_t PointCellKey(const Eng& eng, Point2D point);

/// Whether what has `key` can reach into the single cell with the key `cell`.
bool CellKeyCovers(const Eng& eng, int32_t key, int32_t cell);

/// The count that decides how fine the coarse grid is.
enum class GridSizing { ByListedCount = 1, ByFeatureCount = 2 };

/// Lays the coarse grid, makes the cell key of each of the first `count` listed features (see `ListedFeature`) its
/// group code, and sorts them by it in `m_ftrIndexList`. Equal keys keep their order.
void AssignFeatureCellKeys(Eng& eng, GridSizing sizing, int32_t count, GridSelector selector);

/// Notes in `m_ftrCellTable` where the features of each cell stand among the first `count` listed ones, which are
/// sorted by key. Row 0 takes those that lie in no single cell.
void BuildFeatureCellTable(Eng& eng, int32_t count);

/// Lists, sorts and tables the features of one kind that are not purged, and returns their number. Changes nothing
/// when the map has none of that kind.
int32_t IndexFeaturesOfKindByCell(Eng& eng, PlacementKind kind);

/// Whether a collector starts the group list anew or adds to it.
enum class ListStart { Append = 0, Reset = 1 };

/// Puts into the group list those of the listed features `first` to `last` whose envelope overlaps that of `iftr`
/// within 0.01; `iftr` too, if it is among them.
void CollectOverlappingFeaturesForConnection(Eng& eng, int iftr, ListStart start, int first, int last);

}  // namespace pondra

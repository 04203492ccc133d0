#pragma once

#include <cstdint>

// Searches for the features next to a given one.

namespace pondra {

class Eng;

/// A group code of minus this, less r, stands for row r of the coarse grid.
inline constexpr int32_t c_rowGroupOffset = 1000;

/// What a feature's signed group code names while the lines are filed by the cells of the coarse grid: no cell (0), a
/// cell (its key, above 0), column c (-c), or row r (-1000 - r).
enum class GroupCodeKind : int8_t { None, Cell, Column, Row };
inline constexpr int32_t c_noCellGroupCode = 0;

constexpr GroupCodeKind KindOfGroupCode(int32_t code) {
  if (code == c_noCellGroupCode) return GroupCodeKind::None;
  if (code > 0) return GroupCodeKind::Cell;
  return code < -c_rowGroupOffset ? GroupCodeKind::Row : GroupCodeKind::Column;
}

/// The column or row that a group code of that kind names.
constexpr int32_t GroupCodeColumn(int32_t code) { return -code; }
constexpr int32_t GroupCodeRow(int32_t code) { return -code - c_rowGroupOffset; }

/// Whether two ranges overlap or miss each other by less than 0.01.
bool RangesOverlapTol(double otherLow, double high, double otherHigh, double low);

// The collectors list, in `m_ftrNeighbours`, the candidates whose envelope overlaps that of `iftr` within 0.01. The
// feature itself is not left out. Candidates are positions of the index list (see `ListedFeature`).

/// Adds the candidates `first` to `last` behind the neighbours already listed.
void AppendOverlappingFeatures(Eng& eng, int iftr, int first, int last);

/// Starts a new list with the candidates `first` to `last`. It stays empty when the group code of `iftr` names a column
/// or cell other than `column`.
void CollectOverlappingFeatures(Eng& eng, int iftr, int column, int first, int last);

/// The same, but it stays empty when the group code of `iftr` names a row other than `row`.
void CollectOverlappingFeaturesByGroup(Eng& eng, int iftr, int row, int first, int last);

/// Each adds, behind the neighbours already listed, the candidates filed in the cells of one column or row of the
/// coarse grid. Cell (column, row) has the key (column - 1) * divisions + row.
void CollectOverlappingFeaturesInGridColumn(Eng& eng, int iftr, int column);
void CollectOverlappingFeaturesInGridRow(Eng& eng, int iftr, int row);

/// What one search along an area's outline passes on to the next.
struct SharedEdgeSearch {
  int first = 0;  ///< The feature numbers still worth a look; start with all. 0 once it is known that there is none.
  int last = 0;
  int neighbour = 0;  ///< The area found last, which is tried first.
};

enum class SharedEdge { None = 0, SameDirection = 1, OppositeDirection = 2 };

/// Whether another area with the same edge thickness has the two vertices of `segment` of area `iftr` as an edge too.
SharedEdge FindAreaSharingEdge(const Eng& eng, int iftr, int segment, SharedEdgeSearch& search);

}  // namespace pondra

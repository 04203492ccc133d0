#pragma once

#include <cstdint>
#include <vector>

#include "geometry/cell_rect.h"
#include "geometry/envelope.h"
#include "raster/column_run_sums.h"
#include "raster/labels/scan_conversion.h"
#include "raster/raster_grid.h"
#include "raster/span_undo_list.h"

namespace pondra {

/// Where and how a label's footprint is written: its position, its variant, its weight, and the raster window's bounds
/// and the mapping of coordinates to its cells.
struct FootprintKey {
  int ipos = 0;
  int geometryMode = 0;
  int32_t labelWeight = 0;
  CellRect window;
  double columnScale = 0.0;
  double rowScale = 0.0;
  double columnOffset = 0.0;
  double rowOffset = 0.0;

  friend bool operator==(const FootprintKey&, const FootprintKey&) = default;
};

/// The cells that a label's footprint was written to, with their weights, so that it can be taken out again without
/// being laid out.
struct WrittenFootprint {
  enum class State : int8_t {
    Unknown = 0,
    InRaster = 1,  ///< Written as `key` says, onto `cells`.
    Erased = 2,    ///< Taken out from where `key` says.
  };

  State state = State::Unknown;
  FootprintKey key;
  std::vector<SpanUndoList::Entry> cells;  ///< Clipped to the window.

  /// What laying the label out for the footprint left behind, where nothing else is left that an erase must lay out
  /// again: the search box, and whether the position's bounds were stored from it. Not set for a label with a leader or
  /// a turned box of one quadrilateral, whose bounds are not its search box, nor for one laid along a street.
  bool layoutNoted = false;
  bool boundsStored = false;
  /// Laying the label out left its position's point, number and angle as they were, so laying it out again from them
  /// would as well. A text whose spacing is stretched moves its point as it is laid, each time anew and so by a
  /// rounding, and an erase must then lay it out as writing it did.
  bool layoutKeepsPosition = false;
  Envelope searchBox;

  /// The footprint was erased from its noted cells, and its noted layout is that of the erased position.
  bool erasedWithNotedLayout = false;
  /// Putting the erase back stands for laying the label out at that position again, so it leaves the noted layout.
  bool putBackLeavesLayout = false;
};

/// The footprints of the labels at their chosen positions.
struct LabelRaster {
  RasterGrid m_labelRaster{"L"};
  ColumnRunSums rectSums;                             ///< Of `m_labelRaster`, for footprints that cover much of it.
  ColumnRunSums nonZeroCounts{CellMeasure::NonZero};  ///< Of `m_labelRaster`, for the share of a footprint covered.
  int32_t m_labelRasterMode = 1;  ///< The footprints written: 0 the plain ones, 1 those grown by the buffer.
  SpanUndoList erased;            ///< The erase of the label that was taken out last. Reset it when a label moves.
  int32_t erasedPartner = 0;      ///< The partner whose erase that recording holds as well; 0 for none.
  /// Holds every cell written since the raster was last cleared: all cells outside it are 0, and a sum need not read
  /// them. Empty when nothing was written.
  CellRect written = CellRect::Of({}, {});

  /// By label: how its footprint was written last, while that footprint is still in the raster.
  std::vector<WrittenFootprint> footprints;
  WrittenFootprint* recording = nullptr;  ///< While a footprint is written, where its cells are noted.
  FootprintRunMerge runMerge;             ///< The runs of the footprint being written that wait to be written.

  /// Adds a weight to each cell of a rectangle, which must lie in the raster, and widens `written` to hold it.
  void AddRect(int32_t weight, const CellRect& cells);
  /// The same `repeats` times over.
  void AddRect(int32_t weight, const CellRect& cells, int32_t repeats);
};

}  // namespace pondra

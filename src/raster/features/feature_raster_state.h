#pragma once

#include <cstdint>

#include "raster/column_run_sums.h"
#include "raster/features/cell_bitmap.h"
#include "raster/features/street_footprint.h"
#include "raster/features/street_junction_state.h"
#include "raster/features/summed_writes.h"
#include "raster/raster_grid.h"
#include "raster/span_undo_list.h"
#include "support/per_item_vector.h"

namespace pondra {

/// How much it costs a label to cover each cell of the map.
struct FeatureRaster {
  RasterGrid m_featureRaster{"F"};
  ColumnRunSums rectSums;            ///< Of `m_featureRaster`, for footprints that cover much of it.
  bool m_rasterisationFlag = false;  ///< `RASTERISE_FEATURES` has begun.
  bool rasterScoring = false;  ///< Off when nothing has a weight: a position then costs its geometric score alone.

  SpanUndoList erased;  ///< The erase of the feature that was taken out last.
  /// The rest of that erase, once it wrote more spans or more cells than the list is worth, summed by column.
  SummedWrites erasedSums;
  int64_t erasedCells = 0;    ///< How many cells the spans of `erased` hold, counted with repeats.
  int32_t erasedPartner = 0;  ///< The feature whose erase is in that list too, 0 for none. Valid while it has an owner.
  bool recordingErase = false;  ///< One of these two is being erased at this moment.

  bool areaInteriorsIn = false;                ///< The interiors of the active areas are in the raster.
  PerItemVector<uint8_t> interiorSwitchedOut;  ///< By feature: 1 for the areas whose interior is being kept out.

  CellBitmap areaBoundary;  ///< The cells that the outline of the area being filled passes through.
  CellBitmap holeEdges;     ///< The same for its holes.

  StreetFootprint footprint;
  bool wroteInFootprint = false;  ///< Set by every restricted write that reaches a cell, cleared by whoever asks.
  bool summingWrites = false;     ///< The writes of cell runs go into `summedWrites`, not into the raster.
  SummedWrites summedWrites;
  StreetJunctionRecords streetJunctions;
};

}  // namespace pondra

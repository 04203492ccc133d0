#pragma once

#include <cstdint>
#include <span>

#include "geometry/cell_rect.h"
#include "raster/features/feature_raster.h"

// Puts the footprints of labels into the label raster and takes them out again. `geometryMode` is the footprint's
// variant, as a rule `GetLabelRasterGeometryMode`; a label must be erased with the position and the mode that it was
// written with. Writing or erasing a footprint lays the label out, and polls the stop check; only a recorded erase may
// take the footprint from the cells noted when it was written, and leave the label's bounds and search box as laying it
// out would, but not its layout.

namespace pondra {

class Eng;
struct TrialPosition;

/// Empties the raster for the placement stage, and ends any counting of cells.
void ClearLabelRaster(Eng& eng);

/// The largest weight that a label of the run writes into the raster; 0 when none has a weight.
int32_t LargestLabelRasterWeight(const Eng& eng);

/// The weight of the labels on a cell; 0 outside the window.
int32_t LabelRasterCellInWindow(const Eng& eng, int32_t column, int32_t row);

/// `m_labelRasterMode`.
int GetLabelRasterGeometryMode(const Eng& eng);
void SetLabelRasterGeometryMode(Eng& eng, int geometryMode);

enum class FootprintAction { Write = 1, Erase = 2 };

/// Writes or erases a footprint with its leader, whatever the label's raster count. A label without weight has none,
/// nor has position 0. An erase stops the recording of an earlier one.
void RasteriseLabelAtPosition(Eng& eng, int ilab, FootprintAction action, int ipos, int geometryMode);

/// Raises the label's raster count, and writes its footprint at `ipos` when it was 0. The change counts for the pass in
/// slot `pass`, or for none when that is 0. A label whose erase was recorded comes back as it was, whatever `ipos` is:
/// whoever moves or changes it meanwhile must call `StopSpanRecording`.
void Lab_AddToRaster(Eng& eng, int ilab, int ipos, int geometryMode, int pass = 0);

/// Lowers the label's raster count, and erases its footprint at `ipos` when it was 1. A recording lasts until the next
/// footprint is added or erased. Whoever records an erase lays the label out again before reading its layout.
void Lab_RemoveFromRaster(Eng& eng, int ilab, int ipos, int geometryMode, EraseRecord record = EraseRecord::None);

/// Takes each label out of the label raster at its chosen position, as `ClearLabelFromRaster` does one after another,
/// but erases each footprint from the cells that were noted when it was written, where they are known. The last
/// footprint that comes out is laid out all the same, so that the layout of a label is left behind as it was.
void ClearLabelsFromRasterByNotedCells(Eng& eng, std::span<const int> labels, int geometryMode);

/// The same for a label and its partner, which is taken at its own chosen position; 0 for no partner. Putting back a
/// recorded erase in this way counts as no change.
void Lab_AddPairToRaster(Eng& eng, int ilab, int ipos, int partner, int geometryMode, int pass = 0);
void Lab_RemovePairFromRaster(Eng& eng, int ilab, int ipos, int partner, int geometryMode,
                              EraseRecord record = EraseRecord::None);

/// Whether the footprint of `ilab` in the raster is known cell by cell, as it was written, and lies wholly outside
/// `cells`. False for one that is not known so.
bool IsWrittenFootprintClearOf(const Eng& eng, int ilab, const CellRect& cells);

/// The trial position whose footprint the recorded erase of `ilab`, without a partner, took out from the cells noted
/// when it was written, along with the layout noted then; null for any other recording.
const TrialPosition* RecordedErasePosition(const Eng& eng, int ilab);

/// After the position of `ilab` has been chosen anew: lets its recorded erase stand where `erased`, which
/// `RecordedErasePosition` gave before the choice, is the chosen record still, under the number `ipos` that was
/// erased. Adding the label then puts the erase back and leaves the layout that writing it would. Otherwise the
/// recording of the label's erase ends.
void KeepRecordedEraseIfUnmoved(Eng& eng, int ilab, const TrialPosition* erased, int ipos);

/// Forgets the recorded erase.
void StopSpanRecording(Eng& eng);

/// Moves a label: when `ipos` is not its chosen position yet, also counts the change and forgets the recorded erase,
/// which held only while the label stood where it was erased.
void ChangeChosenPosition(Eng& eng, int ilab, int ipos);

/// The label whose erase is recorded; 0 for none.
int SpanRecordingLabel(const Eng& eng);

/// Every active label that has trial positions, at its chosen one. Adding makes `geometryMode` the raster's, unless no
/// label is active.
void AddAllLabelsToRaster(Eng& eng, int geometryMode);
void RemoveAllLabelsFromRaster(Eng& eng, int geometryMode);

/// The same for the background labels alone, in the raster's geometry mode.
void AddGroupLabelsToRaster(Eng& eng);
void RemoveGroupLabelsFromRaster(Eng& eng);

/// Writes all labels anew in `geometryMode`, 0 or 1, unless that is the raster's already. The old footprints are taken
/// out from the cells that they were written to, without laying the labels out, wherever those are known.
void SwitchLabelRasterGeometryMode(Eng& eng, int geometryMode);

}  // namespace pondra

#include "raster/labels/label_raster.h"

#include <algorithm>

#include "engine/labels/label_status.h"
#include "engine/labels/priority_buckets.h"
#include "engine/records/corner_state.h"
#include "engine/records/current_label_state.h"
#include "engine/records/layout_state.h"
#include "engine/run/callbacks.h"
#include "engine/run/change_tracking.h"
#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "layout/corner_arrays.h"
#include "model/labels/raw_label.h"
#include "model/positions/trial_position.h"
#include "raster/cost/overlap_count.h"
#include "raster/labels/footprint_shapes.h"
#include "raster/labels/label_raster_state.h"
#include "raster/labels/scan_conversion.h"
#include "raster/raster_window.h"
#include "support/scoped_restore.h"

namespace pondra {
namespace {

/// A label of the greatest weight adds 4 to a cell, so thousands can lie on one another.
constexpr int32_t c_labelLevelShift = 8;

int8_t& RasterCount(const Eng& eng, int ilab) { return LabelObject(eng, ilab).flags.rasterCount; }

/// Whether an erase lays the label out, or may take its footprint from the cells noted when it was written. Where the
/// layout's own effects were noted too, an erase that is followed by another layout of the label may leave them
/// instead of laying it out.
enum class EraseLayout { Always, FromNotedCells, FromNotedLayout };

WrittenFootprint& NotedFootprint(Eng& eng, int ilab) {
  std::vector<WrittenFootprint>& footprints = eng.labelRaster().footprints;
  if (footprints.size() <= static_cast<size_t>(ilab)) footprints.resize(std::max(ilab, LabelCount(eng)) + 1);
  return footprints[ilab];
}

FootprintKey KeyOf(const Eng& eng, int ipos, int geometryMode, int32_t weight) {
  const RasterWindow& window = eng.rasterWindow();
  return {ipos,
          geometryMode,
          weight,
          window.bounds,
          window.columnScale,
          window.rowScale,
          window.columnOffset,
          window.rowOffset};
}

/// What laying a label out may change of its position.
struct PositionPlace {
  Point2D cnt;
  float psnId = 0.0f;
  float angle = 0.0f;
  bool operator==(const PositionPlace&) const = default;
};

PositionPlace PlaceOf(const TrialPosition& position) { return {position.cnt, position.psnId, position.angle}; }

/// Notes what the layout just made for the footprint has left, where that is all it leaves for later steps.
void NoteLayout(Eng& eng, int ilab, int ipos, WrittenFootprint& footprint) {
  footprint.layoutNoted =
      footprint.layoutKeepsPosition && !FootprintMovesSearchBox(eng, ilab, ipos) && !IsLaidAlongStreet(eng, ilab);
  footprint.boundsStored = eng.corners().Count() > 0;
  footprint.searchBox = eng.corners().g_searchBox;
}

/// Leaves what laying the label out for the footprint would: its bounds and the search box, and no plain footprint
/// held for growing.
void LeaveNotedLayout(Eng& eng, int ilab, int ipos, const WrittenFootprint& footprint) {
  eng.layout().g_expandedFootprint = false;
  eng.corners().g_searchBox = footprint.searchBox;
  if (footprint.boundsStored) StorePositionBounds(eng, ilab, ipos);
}

/// Writes the footprint, and notes its cells unless another footprint is being noted already.
void WriteFootprint(Eng& eng, int ilab, int ipos, int geometryMode, int32_t weight) {
  LabelRaster& raster = eng.labelRaster();
  if (raster.recording) return RasteriseFootprint(eng, ilab, ipos, geometryMode, weight);

  WrittenFootprint& footprint = NotedFootprint(eng, ilab);
  footprint.state = WrittenFootprint::State::Unknown;
  footprint.cells.clear();
  const PositionPlace before = PlaceOf(PositionAt(eng, ilab, ipos));
  {
    const ScopedRestore noting(raster.recording);
    raster.recording = &footprint;
    RasteriseFootprint(eng, ilab, ipos, geometryMode, weight);
  }
  footprint.state = WrittenFootprint::State::InRaster;
  footprint.key = KeyOf(eng, ipos, geometryMode, weight);
  footprint.layoutKeepsPosition = PlaceOf(PositionAt(eng, ilab, ipos)) == before;
  NoteLayout(eng, ilab, ipos, footprint);
}

void EraseFootprint(Eng& eng, int ilab, int ipos, int geometryMode, int32_t weight, EraseLayout layout) {
  WrittenFootprint& footprint = NotedFootprint(eng, ilab);
  const FootprintKey key = KeyOf(eng, ipos, geometryMode, weight);
  const bool fromNotedCells = layout != EraseLayout::Always && !IsPlainRun(eng) &&
                              footprint.state == WrittenFootprint::State::InRaster && footprint.key == key &&
                              footprint.layoutKeepsPosition &&
                              (layout == EraseLayout::FromNotedCells || footprint.layoutNoted);
  footprint.state = WrittenFootprint::State::Unknown;
  footprint.erasedWithNotedLayout = fromNotedCells && footprint.layoutNoted;
  footprint.putBackLeavesLayout = false;
  if (fromNotedCells) {
    for (const SpanUndoList::Entry& entry : footprint.cells) {
      const FootprintWriter eraser(eng, -entry.weight);
      if (entry.repeats == 1) {
        eraser.FillRasterCellRect(entry.cells);
      } else {
        eraser.FillRepeatedCellRect(entry.cells, entry.repeats);
      }
    }
    if (layout == EraseLayout::FromNotedLayout) LeaveNotedLayout(eng, ilab, ipos, footprint);
  } else {
    RasteriseFootprint(eng, ilab, ipos, geometryMode, -weight);
  }
  footprint.state = WrittenFootprint::State::Erased;
  footprint.key = key;
}

/// Puts the recorded erase of `ilab` back, which leaves the label's footprint on the cells that it was erased from, and
/// ends the recording. After a choice of position that kept the erased one, it also leaves what laying the label out
/// at `ipos` would.
void PutBackRecordedErase(Eng& eng, int ilab, int ipos) {
  WrittenFootprint& footprint = NotedFootprint(eng, ilab);
  if (footprint.state != WrittenFootprint::State::Erased) {
    footprint.state = WrittenFootprint::State::Unknown;
    return SpanUndoList_Replay(eng);
  }
  LabelRaster& raster = eng.labelRaster();
  raster.erased.PutBack(raster.m_labelRaster, [&] {
    for (const SpanUndoList::Entry& entry : raster.erased.entries) {
      raster.AddRect(entry.weight, entry.cells, entry.repeats);
    }
  });
  footprint.cells.swap(raster.erased.entries);
  raster.erased.Reset();
  footprint.state = WrittenFootprint::State::InRaster;
  if (footprint.putBackLeavesLayout) LeaveNotedLayout(eng, ilab, ipos, footprint);
  footprint.putBackLeavesLayout = false;
}

bool HasFootprint(const Eng& eng, int ilab, int ipos) { return iprm_rb_lab_wgt(eng, ilab) > 0 && ipos != 0; }

/// Leaves the recording as it is.
void ApplyFootprint(Eng& eng, int ilab, FootprintAction action, int ipos, int geometryMode,
                    EraseLayout layout = EraseLayout::Always) {
  CheckHalt(eng);
  if (!HasFootprint(eng, ilab, ipos)) {
    // Nothing is written or erased, so no recorded erase may stand for the label's footprint.
    NotedFootprint(eng, ilab).state = WrittenFootprint::State::Unknown;
    return;
  }
  const int32_t weight = iprm_rb_lab_wgt(eng, ilab);
  if (action == FootprintAction::Write) return WriteFootprint(eng, ilab, ipos, geometryMode, weight);
  EraseFootprint(eng, ilab, ipos, geometryMode, weight, layout);
}

void StartSpanRecording(Eng& eng, int ilab) {
  LabelRaster& raster = eng.labelRaster();
  raster.erased.Start(
      ilab, ilab != 0 && !IsPlainRun(eng) && (raster.rectSums.MadeAnySums() || raster.nonZeroCounts.MadeAnySums()));
  raster.erasedPartner = 0;
}

/// Whether the recording holds these footprints and no other; `partner` may be 0.
bool IsEraseRecorded(const Eng& eng, int ilab, int partner) {
  return SpanRecordingLabel(eng) == ilab && eng.labelRaster().erasedPartner == partner;
}

void EraseAndRememberBox(Eng& eng, int ilab, int ipos, int geometryMode, EraseLayout layout = EraseLayout::Always) {
  ApplyFootprint(eng, ilab, FootprintAction::Erase, ipos, geometryMode, layout);
  LabelRaster& raster = eng.labelRaster();
  raster.erased.RepeatPutBackStamps(raster.m_labelRaster);
  GrowChangeRectangles(eng, ChangeMode::RememberBox, 0, 0);
}

void RemoveFromRaster(Eng& eng, int ilab, int ipos, int geometryMode, EraseRecord record, EraseLayout layout) {
  if (RasterCount(eng, ilab) == 1) {
    StartSpanRecording(eng, record == EraseRecord::Keep ? ilab : 0);
    EraseAndRememberBox(eng, ilab, ipos, geometryMode, layout);
  }
  --RasterCount(eng, ilab);
}

enum class LabelSet { All, Background };

/// Calls `visit` with each active label of the set that has trial positions, and its chosen one.
template <class Visit>
void ForEachPlacedLabel(Eng& eng, LabelSet set, Visit visit) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    const RawLabel* const label = FindLabelObject(eng, ilab);
    if (!label || !IsLabelActive(eng, ilab) || !label->HasPositions()) continue;
    if (set == LabelSet::All || iprm_rb_lab_bkg(eng, ilab)) visit(ilab, ChosenPosition(eng, ilab));
  }
}

void AddLabels(Eng& eng, LabelSet set, int geometryMode) {
  ForEachPlacedLabel(eng, set, [&](int ilab, int ipos) { Lab_AddToRaster(eng, ilab, ipos, geometryMode); });
}

void RemoveLabels(Eng& eng, LabelSet set, int geometryMode) {
  ForEachPlacedLabel(eng, set, [&](int ilab, int ipos) { Lab_RemoveFromRaster(eng, ilab, ipos, geometryMode); });
}

/// Takes all labels out as `RemoveLabels` does, but erases each footprint from the cells that were noted when it was
/// written, where they are known. The last footprint that comes out is laid out all the same, so that the layout of a
/// label is left behind as it was.
void RemoveAllLabelsFromNotedCells(Eng& eng, int geometryMode) {
  if (IsPlainRun(eng)) return RemoveLabels(eng, LabelSet::All, geometryMode);
  int last = 0;
  ForEachPlacedLabel(eng, LabelSet::All, [&](int ilab, int ipos) {
    if (RasterCount(eng, ilab) == 1 && HasFootprint(eng, ilab, ipos)) last = ilab;
  });
  ForEachPlacedLabel(eng, LabelSet::All, [&](int ilab, int ipos) {
    // A label laid out before this one would have left another label current.
    if (ilab == last) eng.currentLabel().m_currentLabel = 0;
    const EraseLayout layout = ilab == last ? EraseLayout::Always : EraseLayout::FromNotedCells;
    RemoveFromRaster(eng, ilab, ipos, geometryMode, EraseRecord::None, layout);
  });
}

}  // namespace

void ClearLabelRaster(Eng& eng) {
  RasterGrid& raster = eng.labelRaster().m_labelRaster;
  raster.Clear();
  eng.labelRaster().written = CellRect::Of({}, {});
  eng.labelRaster().footprints.clear();
  raster.SetLevelShift(c_labelLevelShift);
  StopOverlapCount(eng);
}

int32_t LargestLabelRasterWeight(const Eng& eng) {
  int32_t largest = 0;
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsLabelProcessed(eng, ilab)) largest = std::max(largest, iprm_rb_lab_wgt(eng, ilab));
  }
  return largest;
}

int32_t LabelRasterCellInWindow(const Eng& eng, int32_t column, int32_t row) {
  return IsCellInRasterWindow(eng, column, row) ? RasterCellWeightAt(eng.labelRaster().m_labelRaster, column, row) : 0;
}

int GetLabelRasterGeometryMode(const Eng& eng) { return eng.labelRaster().m_labelRasterMode; }
void SetLabelRasterGeometryMode(Eng& eng, int geometryMode) { eng.labelRaster().m_labelRasterMode = geometryMode; }

void StopSpanRecording(Eng& eng) { eng.labelRaster().erased.Reset(); }

void ChangeChosenPosition(Eng& eng, int ilab, int ipos) {
  if (ChosenPosition(eng, ilab) == ipos) return;
  SetChosenPosition(eng, ilab, ipos);
  ++eng.labelStore().m_chosenPsnChanges;
  StopSpanRecording(eng);
}
int SpanRecordingLabel(const Eng& eng) { return eng.labelRaster().erased.owner; }

void RasteriseLabelAtPosition(Eng& eng, int ilab, FootprintAction action, int ipos, int geometryMode) {
  if (action == FootprintAction::Erase) StopSpanRecording(eng);
  ApplyFootprint(eng, ilab, action, ipos, geometryMode);
}

void Lab_AddToRaster(Eng& eng, int ilab, int ipos, int geometryMode, int pass) {
  if (RasterCount(eng, ilab) == 0) {
    if (IsEraseRecorded(eng, ilab, 0)) {
      PutBackRecordedErase(eng, ilab, ipos);
    } else {
      ApplyFootprint(eng, ilab, FootprintAction::Write, ipos, geometryMode);
    }
    GrowChangeRectangles(eng, ChangeMode::Moved, 0, pass);
    StopSpanRecording(eng);
  }
  ++RasterCount(eng, ilab);
}

bool IsWrittenFootprintClearOf(const Eng& eng, int ilab, const CellRect& cells) {
  const std::vector<WrittenFootprint>& footprints = eng.labelRaster().footprints;
  if (IsPlainRun(eng) || static_cast<size_t>(ilab) >= footprints.size()) return false;
  const WrittenFootprint& footprint = footprints[ilab];
  if (footprint.state != WrittenFootprint::State::InRaster) return false;
  return std::ranges::none_of(footprint.cells,
                              [&](const SpanUndoList::Entry& entry) { return entry.cells.Meets(cells); });
}

const TrialPosition* RecordedErasePosition(const Eng& eng, int ilab) {
  if (!IsEraseRecorded(eng, ilab, 0) || static_cast<size_t>(ilab) >= eng.labelRaster().footprints.size())
    return nullptr;
  const WrittenFootprint& footprint = eng.labelRaster().footprints[ilab];
  if (footprint.state != WrittenFootprint::State::Erased || !footprint.erasedWithNotedLayout) return nullptr;
  const int ipos = footprint.key.ipos;
  return ipos >= 1 && ipos <= LabelObject(eng, ilab).PositionCount() ? &PositionAt(eng, ilab, ipos) : nullptr;
}

void KeepRecordedEraseIfUnmoved(Eng& eng, int ilab, const TrialPosition* erased, int ipos) {
  if (SpanRecordingLabel(eng) != ilab) return;
  WrittenFootprint& footprint = NotedFootprint(eng, ilab);
  const bool unmoved = erased && erased == RecordedErasePosition(eng, ilab) && footprint.key.ipos == ipos;
  if (!unmoved) return StopSpanRecording(eng);
  footprint.putBackLeavesLayout = true;
}

void Lab_RemoveFromRaster(Eng& eng, int ilab, int ipos, int geometryMode, EraseRecord record) {
  // A recorded erase is that of a label that is laid out again at once, to be scored or moved.
  const EraseLayout layout = record == EraseRecord::Keep ? EraseLayout::FromNotedLayout : EraseLayout::Always;
  RemoveFromRaster(eng, ilab, ipos, geometryMode, record, layout);
}

void ClearLabelsFromRasterByNotedCells(Eng& eng, std::span<const int> labels, int geometryMode) {
  // A label in the raster more than once is erased when it comes out for the last time.
  const auto erases = [&](int ilab) {
    return RasterCount(eng, ilab) > 0 && HasFootprint(eng, ilab, ChosenPosition(eng, ilab));
  };
  // A plain run lays each label out for its erase.
  const auto last = IsPlainRun(eng) ? labels.begin() : std::find_if(labels.rbegin(), labels.rend(), erases).base();
  bool erasedBefore = false;
  for (auto label = labels.begin(); label != labels.end(); ++label) {
    const int ilab = *label;
    const bool isLast = label + 1 == last;
    // Another label laid out before this one would have left that one current.
    if (isLast && erasedBefore) eng.currentLabel().m_currentLabel = 0;
    erasedBefore = erasedBefore || erases(ilab);
    const EraseLayout layout = isLast || IsPlainRun(eng) ? EraseLayout::Always : EraseLayout::FromNotedCells;
    while (RasterCount(eng, ilab) > 0) {
      RemoveFromRaster(eng, ilab, ChosenPosition(eng, ilab), geometryMode, EraseRecord::None, layout);
    }
    RasterCount(eng, ilab) = 0;
  }
}

void Lab_AddPairToRaster(Eng& eng, int ilab, int ipos, int partner, int geometryMode, int pass) {
  const bool partnerIsOut = partner > 0 && RasterCount(eng, partner) == 0;
  if (RasterCount(eng, ilab) == 0 && IsEraseRecorded(eng, ilab, partnerIsOut ? partner : 0)) {
    if (partnerIsOut) {
      SpanUndoList_Replay(eng);
    } else {
      PutBackRecordedErase(eng, ilab, ipos);
    }
    ++RasterCount(eng, ilab);
    if (partner > 0) ++RasterCount(eng, partner);
    return;
  }
  Lab_AddToRaster(eng, ilab, ipos, geometryMode, pass);
  if (partner > 0) Lab_AddToRaster(eng, partner, ChosenPosition(eng, partner), geometryMode, pass);
}

void Lab_RemovePairFromRaster(Eng& eng, int ilab, int ipos, int partner, int geometryMode, EraseRecord record) {
  const bool recordsLabel = record == EraseRecord::Keep && RasterCount(eng, ilab) == 1;
  Lab_RemoveFromRaster(eng, ilab, ipos, geometryMode, record);
  if (partner <= 0) return;

  if (recordsLabel && RasterCount(eng, partner) == 1) {
    eng.labelRaster().erasedPartner = partner;
    EraseAndRememberBox(eng, partner, ChosenPosition(eng, partner), geometryMode, EraseLayout::FromNotedLayout);
    --RasterCount(eng, partner);
  } else {
    Lab_RemoveFromRaster(eng, partner, ChosenPosition(eng, partner), geometryMode);
  }
}

void AddAllLabelsToRaster(Eng& eng, int geometryMode) {
  if (ActiveLabelCount(eng) == 0) return;
  AddLabels(eng, LabelSet::All, geometryMode);
  SetLabelRasterGeometryMode(eng, geometryMode);
}

void RemoveAllLabelsFromRaster(Eng& eng, int geometryMode) { RemoveLabels(eng, LabelSet::All, geometryMode); }

void AddGroupLabelsToRaster(Eng& eng) { AddLabels(eng, LabelSet::Background, GetLabelRasterGeometryMode(eng)); }

void RemoveGroupLabelsFromRaster(Eng& eng) { RemoveLabels(eng, LabelSet::Background, GetLabelRasterGeometryMode(eng)); }

void SwitchLabelRasterGeometryMode(Eng& eng, int geometryMode) {
  const int presentMode = GetLabelRasterGeometryMode(eng);
  if (presentMode == geometryMode) return;
  RemoveAllLabelsFromNotedCells(eng, presentMode);
  AddAllLabelsToRaster(eng, geometryMode);
}

}  // namespace pondra

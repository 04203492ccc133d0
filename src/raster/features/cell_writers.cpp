/*
 * Adds signed weights to cells of the feature raster. Runs are turned into rectangles, after being
 * marked in the footprint or split by it, and all of them end in `AddClippedRect`. That writes to
 * the raster or, while `summingWrites` is set, into `summedWrites`; a recorded erase also goes
 * into the span record.
 */
#include "raster/features/cell_writers.h"

#include <utility>

#include "raster/cell_weights.h"
#include "raster/features/feature_raster_state.h"
#include "raster/features/span_recording.h"
#include "raster/raster_window.h"

namespace pondra {
namespace {

void AddMarkedRun(Eng& eng, int32_t weight, const CellRun& run) {
  FeatureRaster& state = eng.featureRaster();
  AddClippedRect(eng, weight, run.Rect());
  state.footprint.Mark(state.m_featureRaster, run.Rect().ClippedTo(eng.rasterWindow().bounds));
}

// One run may become several writes: for rows 3 to 12, with rows 5 to 6 and 9 to 10 marked, two
// rectangles are written. `wroteInFootprint` is set here but not cleared.
void AddRestrictedRun(Eng& eng, int32_t weight, const CellRun& run) {
  FeatureRaster& state = eng.featureRaster();
  state.footprint.ForEachMarkedRun(run.kind, run.line, run.cells, [&](CellRange marked) {
    AddClippedRect(eng, weight, CellRun{run.kind, run.line, marked}.Rect());
    state.wroteInFootprint = true;
  });
}

}  // namespace

void AddClippedRect(Eng& eng, int32_t weight, const CellRect& cells) {
  const CellRect clipped = cells.ClippedTo(eng.rasterWindow().bounds);
  if (clipped.Empty()) return;
  FeatureRaster& state = eng.featureRaster();
  const bool recordsErase = weight < 0 && IsFeatureEraseRecorded(eng);
  const bool keepsStamps = recordsErase && state.erased.stamps.Keeping();
  if (state.summingWrites) {
    state.summedWrites.Add(state.m_featureRaster, clipped, EncodeRasterWeight(state.m_featureRaster, weight));
    // Written later, with what else was summed.
    if (recordsErase) state.erased.stamps.Abandon();
  } else {
    if (keepsStamps) state.erased.stamps.BeforeWrite(state.m_featureRaster, clipped.Columns());
    RasterAddRect(state.m_featureRaster, weight, clipped);
    if (keepsStamps) state.erased.stamps.AfterWrite(state.m_featureRaster, clipped.Columns());
  }
  // Only the clipped cells are recorded, with the sign turned: an erase of -5 is kept as 5, the
  // weight that puts the cells back.
  if (recordsErase) RecordFeatureSpan(eng, -weight, clipped);
}

// The object that finds the flag unset is the outermost; nested ones find it set, and their
// destructors do nothing.
FeatureWritesSummed::FeatureWritesSummed(Eng& eng)
    : m_eng(eng), m_outermost(!std::exchange(eng.featureRaster().summingWrites, true)) {}

FeatureWritesSummed::~FeatureWritesSummed() {
  if (!m_outermost) return;
  FeatureRaster& state = m_eng.featureRaster();
  state.summingWrites = false;
  state.summedWrites.WriteInto(state.m_featureRaster);
}

void AddCellRun(Eng& eng, CellBrush brush, const CellRun& run) {
  switch (brush.kind) {
    case WriterKind::Plain:
      return AddClippedRect(eng, brush.weight, run.Rect());
    case WriterKind::Marked:
      return AddMarkedRun(eng, brush.weight, run);
    case WriterKind::Restricted:
      return AddRestrictedRun(eng, brush.weight, run);
  }
}

bool BrushReachesLine(const Eng& eng, CellBrush brush, LineKind kind, int32_t line) {
  return brush.kind != WriterKind::Restricted || !eng.featureRaster().footprint.MarkedRange(kind, line).Empty();
}

}  // namespace pondra

/*
 * Keeps the cells and weights of one feature's erase and writes them back on demand. While
 * `recordingErase` is set and the record has an owner, each span goes into a list; a list that
 * grows too large is turned into column sums, which take the later spans too. A replay writes back
 * what was kept and then drops the record.
 */
#include "raster/features/span_recording.h"

#include "engine/eng.h"
#include "engine/run/run_state.h"
#include "raster/cell_weights.h"
#include "raster/features/feature_raster_state.h"

namespace pondra {

namespace {

/// Moves the spans of the list into the sums, where the spans that follow go as well.
void SumRecordedSpans(FeatureRaster& state) {
  for (const SpanUndoList::Entry& span : state.erased.entries) {
    state.erasedSums.Add(state.m_featureRaster, span.cells, EncodeRasterWeight(state.m_featureRaster, span.weight));
  }
  // Each span must be held in one place only, or the replay would add its weight twice.
  state.erased.entries.clear();
  state.erasedCells = 0;
}

}  // namespace

void BeginFeatureSpanRecording(Eng& eng, int iftr) {
  FeatureRaster& state = eng.featureRaster();
  if (state.erased.owner != 0) return;
  ForgetFeatureSpanList(eng);
  state.erased.Start(iftr, !IsPlainRun(eng) && state.rectSums.MadeAnySums());
  state.erasedPartner = 0;
}

void ForgetFeatureSpanList(Eng& eng) {
  FeatureRaster& state = eng.featureRaster();
  state.erased.Reset();
  state.erasedSums.Discard();
  state.erasedCells = 0;
}

bool IsFeatureEraseRecorded(const Eng& eng) {
  const FeatureRaster& state = eng.featureRaster();
  return state.recordingErase && state.erased.owner != 0;
}

void RecordFeatureSpan(Eng& eng, int32_t weight, const CellRect& cells) {
  FeatureRaster& state = eng.featureRaster();
  if (!IsFeatureEraseRecorded(eng)) return;
  if (!state.erasedSums.Empty()) {
    state.erasedSums.Add(state.m_featureRaster, cells, EncodeRasterWeight(state.m_featureRaster, weight));
    return;
  }
  state.erased.entries.push_back({weight, cells});
  state.erasedCells += cells.CellCount();
  const int64_t rasterCells = int64_t{state.m_featureRaster.Columns()} * int64_t{state.m_featureRaster.Rows()};
  // Both limits may be reached but not passed: in a raster of 100 by 100 cells, spans of 10000
  // cells in all stay listed, and one cell more moves them into the sums.
  if (state.erased.entries.size() > c_maxFeatureSpans || state.erasedCells > rasterCells) SumRecordedSpans(state);
}

void ReplayFeatureSpanList(Eng& eng) {
  FeatureRaster& state = eng.featureRaster();
  // Sums by column tell no erase apart from another.
  if (!state.erasedSums.Empty()) state.erased.stamps.Abandon();
  state.erased.PutBack(state.m_featureRaster, [&] {
    // After a move into the sums this list is empty, and the sums supply the whole erase.
    for (const SpanUndoList::Entry& span : state.erased.entries) {
      RasterAddRect(state.m_featureRaster, span.weight, span.cells);
    }
    if (!state.erasedSums.Empty()) state.erasedSums.WriteInto(state.m_featureRaster);
  });
  ForgetFeatureSpanList(eng);
}

}  // namespace pondra

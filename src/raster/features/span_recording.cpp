#include "raster/features/span_recording.h"

#include "engine/eng.h"
#include "raster/cell_weights.h"
#include "raster/features/feature_raster_state.h"

namespace pondra {

void BeginFeatureSpanRecording(Eng& eng, int iftr) {
  FeatureRaster& state = eng.featureRaster();
  if (state.erased.owner != 0) return;
  state.erased.Reset();
  state.erased.owner = iftr;
  state.erasedPartner = 0;
}

void ForgetFeatureSpanList(Eng& eng) { eng.featureRaster().erased.Reset(); }

void RecordFeatureSpan(Eng& eng, int32_t weight, const CellRect& cells) {
  FeatureRaster& state = eng.featureRaster();
  if (!state.recordingErase || state.erased.owner == 0) return;
  if (state.erased.entries.size() < c_maxFeatureSpans) {
    state.erased.entries.push_back({weight, cells});
  } else {
    ForgetFeatureSpanList(eng);
  }
}

void ReplayFeatureSpanList(Eng& eng) {
  FeatureRaster& state = eng.featureRaster();
  for (const SpanUndoList::Entry& span : state.erased.entries) {
    RasterAddRect(state.m_featureRaster, span.weight, span.cells);
  }
  ForgetFeatureSpanList(eng);
}

}  // namespace pondra

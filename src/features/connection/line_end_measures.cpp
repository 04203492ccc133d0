#include "features/connection/line_end_measures.h"

#include <utility>

#include "engine/run/callbacks.h"
#include "engine/run/run_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "features/connection/connection_records.h"
#include "positions/path/working_paths.h"

namespace pondra {
namespace {

void MeasureBothLineEnds(Eng& eng, int ilab) {
  ExtractFeatureSubPath(eng, ilab, SubPathForm::ForReading);
  MeasureLineEndJunction(eng, ilab, FeatureEnd::First);
  MeasureLineEndJunction(eng, ilab, FeatureEnd::Last);

  // Measuring has replaced the working path by one that starts at the measured end.
  ExtractFeatureSubPath(eng, ilab, SubPathForm::ForReading);
  if (IsWorkingPathReversed(eng, ilab)) {
    std::swap(LabelDim(eng, ilab, DimX::StartJunction), LabelDim(eng, ilab, DimX::EndJunction));
  }
}

}  // namespace

void MeasureAllLineEndJunctions(Eng& eng) {
  FindConnectionCandidates(eng, PlacementKind::Street, ConnectionMode::AllVertices);
  if (IsEngineErrorSet(eng)) return;

  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsLabelInactive(eng, ilab) || LabelAlgForKind5(eng, ilab) < 1) continue;
    MeasureBothLineEnds(eng, ilab);
    CheckHalt(eng);
  }
}

}  // namespace pondra

/*
 * Resets the link counter and fills the link columns, then searches the ranges kind by kind. The
 * searches depend on the cell index of their kind, so all labels are done for one kind before the
 * next is indexed.
 */
#include "features/connection/zone_label_ranges.h"

#include "engine/records/connection_state.h"
#include "engine/run/run_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "features/connection/label_ranges.h"
#include "features/connection/link_columns.h"
#include "features/obstacles/cell_index.h"
#include "text/measure/alignment.h"

namespace pondra {
namespace {

void CollectRangesOfKind(Eng& eng, PlacementKind kind) {
  const int32_t numListed = IndexFeaturesOfKindByCell(eng, kind);
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (!IsLabelProcessed(eng, ilab)) continue;
    const int alignment = LabelAlgForKind5(eng, ilab);
    // Only positive odd alignments pass: a negative odd one gives -1 here, and goes on to the
    // second test.
    if (alignment % 2 == 1) {
      FindKindLabelRangeInZoneOrdered(eng, ilab, kind, numListed);
    } else if (IsStreetBesideLine(alignment)) {
      FindKindLabelRangeInZone(eng, ilab, kind, numListed);
    }
  }
}

}  // namespace

void CollectZoneLabelRanges(Eng& eng) {
  eng.connectionState().linkCounter = LabelCount(eng);
  InitLabelLinkColumns(eng);
  if (IsEngineErrorSet(eng)) return;
  for (const PlacementKind kind : c_reportedKinds) CollectRangesOfKind(eng, kind);
}

}  // namespace pondra

/*
 * Each pass slot has a rectangle that grows around what its pass touched. The flag
 * `m_wholeMapChanged` replaces this detail: while it is set nothing is recorded, and ending the
 * pass writes the full extent instead. Slots outside the range are ignored on writing and read as
 * empty.
 */
#include "engine/run/change_tracking.h"

#include <algorithm>

#include "engine/eng.h"
#include "engine/records/corner_state.h"
#include "engine/run/map_extent.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_store.h"
#include "model/features/feature_tables.h"

namespace pondra {
namespace {

bool IsPassSlot(int slot) { return slot >= 1 && slot <= ChangeTracking::c_numPassSlots; }

/// The extent turned inside out, which any change on the map replaces.
Envelope NoChange(const Eng& eng) {
  // Minimum and maximum change places, so the first union takes its sides from the new box: an
  // extent of 0 to 100 starts as 100 to 0, and a box of 20 to 30 makes it 20 to 30.
  const MapExtent& extent = eng.mapExtent();
  return {extent.xmax, extent.ymax, extent.xmin, extent.ymin};
}

void RecordChange(Eng& eng, int slot, const Envelope& box) {
  if (IsPassSlot(slot)) eng.changeTracking().m_changeRects[slot] = UnionEnvelope(ChangesOfPass(eng, slot), box);
}

/// Labels stand around a point symbol, so it reaches twice as far as another.
Envelope FeatureReach(const Eng& eng, int iftr) {
  const double width = rprm_rb_ftr_sym_wid(eng, iftr);
  const Envelope box = GrowEnvelope(FeatureEnvelope(eng, iftr), width, width);
  const PlacementKind kind = FeatureKind(eng, iftr);
  return kind == PlacementKind::Point || kind == PlacementKind::AreaAsPoint ? GrowEnvelope(box, width, width) : box;
}

}  // namespace

void BeginPassChangeTracking(Eng& eng, int slot, PassTracking tracking) {
  ChangeTracking& changes = eng.changeTracking();
  changes.m_wholeMapChanged = tracking == PassTracking::WholeMap;
  // With `Off` the rectangle keeps what it has, and the pass adds to it.
  if (changes.m_wholeMapChanged && IsPassSlot(slot)) changes.m_changeRects[slot] = NoChange(eng);
}

void EndPassChangeTracking(Eng& eng, int slot, PassTracking tracking) {
  ChangeTracking& changes = eng.changeTracking();
  if (!IsPassSlot(slot)) {
    changes.m_wholeMapChanged = false;
  } else if (tracking == PassTracking::Off) {
    changes.m_wholeMapChanged = false;
    changes.m_changeRects[slot] = NoChange(eng);
  } else if (changes.m_wholeMapChanged) {
    // Not reached after `MarkPassChangedEverywhere`, which clears the flag. The flag stays set
    // here, so growing remains suspended until another call clears it.
    changes.m_changeRects[slot] = eng.mapExtent();
  }
}

void MarkPassChangedEverywhere(Eng& eng, int slot) {
  ChangeTracking& changes = eng.changeTracking();
  changes.m_wholeMapChanged = false;
  if (IsPassSlot(slot)) changes.m_changeRects[slot] = eng.mapExtent();
}

Envelope ChangesOfPass(const Eng& eng, int slot) {
  return IsPassSlot(slot) ? eng.changeTracking().m_changeRects[slot] : c_emptyEnvelope;
}

bool IsWholeMapChangedOff(const Eng& eng) { return !eng.changeTracking().m_wholeMapChanged; }

void GrowChangeRectangles(Eng& eng, ChangeMode mode, int iftr, int slot) {
  ChangeTracking& changes = eng.changeTracking();
  if (changes.m_wholeMapChanged) return;
  if (iftr != 0) {
    RecordChange(eng, slot, FeatureReach(eng, iftr));
  } else if (mode == ChangeMode::RememberBox) {
    // There is one remembered box for all slots: call this before the label moves, and record the
    // move before remembering another label.
    changes.m_oldSearchBox = eng.corners().g_searchBox;
  } else {
    RecordChange(eng, slot, changes.m_oldSearchBox);
    if (mode == ChangeMode::Moved) RecordChange(eng, slot, eng.corners().g_searchBox);
  }
}

void MergeChangeRectangles(Eng& eng, int first, int last) {
  // Slot `last` itself is not a source: 3 and 6 merge slots 3, 4 and 5 into 6, and leave those
  // three unchanged.
  for (int slot = first; slot < last; ++slot) RecordChange(eng, last, ChangesOfPass(eng, slot));
}

}  // namespace pondra

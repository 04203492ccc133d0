/*
 * Saves and restores the state of a run at the end of a stage. The counts go into a slot of their
 * own, but the deletion codes are kept inside each status word, in the byte of that moment. A
 * restore must therefore follow a save of the same slot, with the same features and labels still
 * loaded.
 */
#include "engine/run/stages/stage_snapshots.h"

#include <algorithm>

#include "engine/eng.h"
#include "engine/labels/label_status_counts.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_store.h"

namespace pondra {
namespace {

// Spare has no byte of its own, so callers return before asking for it.
StatusByte MomentOf(SnapshotSlot slot) {
  return slot == SnapshotSlot::Connection ? StatusByte::AfterConnection : StatusByte::AfterPlacement;
}

}  // namespace

void SaveStageSnapshot(Eng& eng, SnapshotSlot slot) {
  StageSnapshot& snapshot = eng.stageSnapshots()[slot];
  // Also sets the slot's capacity entries back to their defaults; only the connection stage fills
  // them below.
  snapshot = {.numFeatures = FeatureCount(eng),
              .numLabels = LabelCount(eng),
              .numCharacters = eng.labelStore().m_numLabChars,
              .numInactiveFeatures = eng.featureStore().m_numFtrsInactive,
              .numInactiveLabels = eng.labelStatusCounts().m_numLabsInactive,
              .numDeletedInPlacement = eng.labelStatusCounts().m_numLabsPlcDel};
  if (slot == SnapshotSlot::Spare) return;
  SnapshotFeatureStatuses(eng, MomentOf(slot));
  SnapshotLabelStatuses(eng, MomentOf(slot));
  if (slot == SnapshotSlot::Connection) {
    // Copies the first 18 of the table's 22 entries, so a restore leaves the last four as they
    // are.
    std::copy_n(eng.capacityTable().entries.begin(), snapshot.capacity.size(), snapshot.capacity.begin());
  }
}

void RestoreStageSnapshot(Eng& eng, SnapshotSlot slot) {
  const StageSnapshot& snapshot = eng.stageSnapshots()[slot];
  eng.labelStore().m_numLabChars = snapshot.numCharacters;
  // Can only raise the recorded use: 700 restored over 900 leaves 900. For the connection stage
  // the copy at the end then puts back the saved entry, so it must come later.
  RecordCapacityUse(eng, CapacityItem::TotalLabelCharacters, snapshot.numCharacters);
  if (slot == SnapshotSlot::Spare) return;
  RestoreFeatureStatuses(eng, MomentOf(slot));
  RestoreLabelStatuses(eng, MomentOf(slot));
  if (slot == SnapshotSlot::Connection) std::ranges::copy(snapshot.capacity, eng.capacityTable().entries.begin());
}

void SnapshotFeatureStatuses(Eng& eng, StatusByte moment) {
  for (StatusWord& status : eng.featureStore().m_ftrStatus) status[moment] = status.code();
}

void SnapshotLabelStatuses(Eng& eng, StatusByte moment) {
  for (StatusWord& status : eng.labelStore().m_labStatus) status[moment] = status.code();
}

void RestoreFeatureStatuses(Eng& eng, StatusByte moment) {
  for (StatusWord& status : eng.featureStore().m_ftrStatus) status[StatusByte::Current] = status[moment];
}

void RestoreLabelStatuses(Eng& eng, StatusByte moment) {
  for (StatusWord& status : eng.labelStore().m_labStatus) {
    if (status.code() != EDelLabReason::EditedManually) status[StatusByte::Current] = status[moment];
  }
}

}  // namespace pondra

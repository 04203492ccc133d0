#pragma once

#include <array>
#include <cstdint>

#include "engine/store/capacity_table.h"
#include "engine/store/status_word.h"

namespace pondra {

class Eng;

/// The counts of a run at one moment.
struct StageSnapshot {
  static constexpr int c_numCapacityItems = static_cast<int>(CapacityItem::StrategyOperators);

  int32_t numFeatures = 0;
  int32_t numLabels = 0;
  int32_t numCharacters = 0;  ///< The used part of `LabelCharArray`.
  int32_t numInactiveFeatures = 0;
  int32_t numInactiveLabels = 0;
  int32_t numDeletedInPlacement = 0;
  std::array<CapacityEntry, c_numCapacityItems> capacity{};  ///< Kept for the connection stage only.
};

/// The moment of a snapshot: the end of a stage, or any other.
enum class SnapshotSlot { Spare = 0, Connection = 1, Placement = 2 };

/// The counts at the end of each stage. The placement stage starts from those of the connection stage.
struct StageSnapshots {
  StageSnapshot& operator[](SnapshotSlot slot) { return slots[static_cast<size_t>(slot)]; }

  std::array<StageSnapshot, 3> slots;
};

/// Notes the counts and, at the end of a stage, every deletion code.
void SaveStageSnapshot(Eng& eng, SnapshotSlot slot);

/// Puts back the used length of the characters and whatever codes and capacities were saved with it.
void RestoreStageSnapshot(Eng& eng, SnapshotSlot slot);

/// Keep the current deletion code of every feature or label as that of `moment`.
void SnapshotFeatureStatuses(Eng& eng, StatusByte moment);
void SnapshotLabelStatuses(Eng& eng, StatusByte moment);

/// Make the codes of `moment` the current ones, without touching a count. A label edited by hand stays so.
void RestoreFeatureStatuses(Eng& eng, StatusByte moment);
void RestoreLabelStatuses(Eng& eng, StatusByte moment);

}  // namespace pondra

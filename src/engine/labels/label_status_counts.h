#pragma once

#include <cstdint>

#include "engine/store/placement_kind.h"

namespace pondra {

/// How many labels are out of the run. `SetLabelDelCode` keeps the counts; they are never taken afresh.
struct LabelStatusCounts {
  int32_t m_numLabsInactive = 0;
  KindCounts m_numLabsInactiveByKind;
  int32_t m_numLabsPlcDel = 0;  ///< Those for whose code `IsPlacementDeletion` holds.
};

}  // namespace pondra

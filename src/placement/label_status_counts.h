#pragma once

#include <array>
#include <cstdint>

namespace pondra {

/// How many labels are out of the run.
struct LabelStatusCounts {
  int32_t m_numLabsInactive = 0;
  std::array<int32_t, 6> m_numLabsInactiveByKind{};  ///< By placement kind, 1 to 5.
  int32_t m_numLabsPlcDel = 0;                       ///< Those deleted while placing.
};

}  // namespace pondra

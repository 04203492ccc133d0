#pragma once

#include <array>

namespace pondra {

/// Which priorities the labels have. Priorities run from 1, the most important, to 1024.
struct PriorityBuckets {
  std::array<double, 1025> m_priorityShare{};  ///< Lowers the weight of a less important label's buffer.
};

}  // namespace pondra

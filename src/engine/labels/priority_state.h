#pragma once

#include <array>
#include <cstdint>

#include "engine/store/number_range.h"

namespace pondra {

/// How much the weights of the labels differ.
enum class WeightSpread : int8_t { None = 0, BetweenPriorities = 1, WithinPriority = 2 };

/// Where the labels of one priority are found. Labels of other priorities may lie between.
struct PriorityLabelRange {
  NumberRange numbers;
  NumberRange places;  ///< In the `LabelOrder`.
};

/// Which priorities the labels have. Priorities run from 1, the most important, to 1024.
struct PriorityBuckets {
  static constexpr int c_numPriorities = 1024;

  template <typename T>
  using ByPriority = std::array<T, c_numPriorities + 1>;

  ByPriority<bool> m_priorityPresent{};
  ByPriority<PriorityLabelRange> m_priorityLabelRange{};
  ByPriority<double> m_priorityShare{};  ///< Lowers the weight of a less important label's buffer.
  WeightSpread m_labelWeightSpread = WeightSpread::None;
};

}  // namespace pondra

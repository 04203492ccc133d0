#pragma once

#include <cstdint>
#include <vector>

namespace pondra {

/// The order in which the stages take the labels.
struct LabelOrder {
  /// The label at a place, both from 1.
  int32_t LabelAt(int32_t place) const { return valid ? labels[place - 1] : place; }

  std::vector<int32_t> labels;
  bool valid = false;  ///< Until it is, labels are taken by number.
};

}  // namespace pondra

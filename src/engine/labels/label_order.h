#pragma once

#include <cstdint>

#include "support/per_item_vector.h"

namespace pondra {

class Eng;

/// The order in which the stages take the labels.
struct LabelOrder {
  /// The label at a place, both from 1. Labels that were added after the order was made follow it by number.
  int32_t LabelAt(int32_t place) const { return labels.GetOr(place, place); }

  PerItemVector<int32_t> labels;  ///< By place. While it is empty, labels are taken by number.
};

/// Gives every label the place of its number, ready to be sorted.
void ResetLabelOrder(Eng& eng);

}  // namespace pondra

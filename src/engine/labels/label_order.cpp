/*
 * Lists the labels in plain number order, replacing whatever order an earlier sort left.
 */
#include "engine/labels/label_order.h"

#include <numeric>

#include "engine/store/label_store.h"

namespace pondra {

void ResetLabelOrder(Eng& eng) {
  PerItemVector<int32_t>& labels = eng.labelOrder().labels;
  labels.Resize(LabelCount(eng));
  std::iota(labels.begin(), labels.end(), 1);
}

}  // namespace pondra

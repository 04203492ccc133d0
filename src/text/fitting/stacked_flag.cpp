#include "text/fitting/stacked_flag.h"

#include "engine/store/label_store.h"
#include "model/labels/raw_label.h"
#include "model/style/placement_properties.h"
#include "text/measure/stacking.h"

namespace pondra {

int CountLabelSeparatorChars(const Eng& eng, int ilab) {
  const TextSpan text = GetLabelCharRange(eng, ilab);
  int count = 0;
  for (int cell = text.first; cell <= text.last; ++cell) count += IsLabelCharForcedSeparator(eng, ilab, cell);
  return count;
}

void InitLabelStackedFlag(Eng& eng, int ilab) {
  RawLabel& label = LabelObject(eng, ilab);
  if (IsLeadingStacking(label.properties()->strategies)) {
    label.stacked = true;
  } else if (CountLabelSeparatorChars(eng, ilab) == 0) {
    label.stacked = false;
  }
}

}  // namespace pondra

/*
 * Counts forced separators by testing the label's character cells one by one.
 */
#include "text/fitting/fit_scale.h"

#include "engine/store/label_store.h"
#include "text/measure/stacking.h"

namespace pondra {

int CountLabelSeparatorChars(const Eng& eng, int ilab) {
  const TextSpan text = GetLabelCharRange(eng, ilab);
  int count = 0;
  // Both ends are included: first 4 and last 6 test three cells. A range whose last lies before
  // its first counts 0.
  for (int cell = text.first; cell <= text.last; ++cell) count += IsLabelCharForcedSeparator(eng, ilab, cell) ? 1 : 0;
  return count;
}

}  // namespace pondra

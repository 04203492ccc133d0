/*
 * Counts the characters of a label's text that force a line break, and sets the label's stacked
 * flag from that count. A plain run asks about the characters one by one, any other run searches a
 * set fetched once before the loop. A change to what forces a break has to reach both ways.
 */
#include "text/fitting/stacked_flag.h"

#include <string>

#include "engine/run/run_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "model/labels/raw_label.h"
#include "model/style/placement_properties.h"
#include "text/fitting/strategy_list.h"
#include "text/measure/stacking.h"

namespace pondra {
namespace {

/// Each character looked up as a separator: the plain way.
int CountLabelSeparatorCharsOneByOne(const Eng& eng, int ilab) {
  const TextSpan text = GetLabelCharRange(eng, ilab);
  int count = 0;
  // `last` belongs to the text, so a range whose last cell lies before its first counts 0.
  for (int cell = text.first; cell <= text.last; ++cell) count += IsLabelCharForcedSeparator(eng, ilab, cell);
  return count;
}

}  // namespace

int CountLabelSeparatorChars(const Eng& eng, int ilab) {
  if (IsPlainRun(eng)) return CountLabelSeparatorCharsOneByOne(eng, ilab);
  const LabelPlacementProperties* properties = Lab_Properties(eng, ilab);
  const StackingProperties* stacking = properties ? properties->stackingProperties : nullptr;
  if (!stacking) return 0;
  const std::u16string forced = stacking->ForcedSeparators();
  // Without forced separators the text need not be read at all.
  if (forced.empty()) return 0;
  const TextSpan text = GetLabelCharRange(eng, ilab);
  int count = 0;
  for (int cell = text.first; cell <= text.last; ++cell) {
    count += forced.find(LabelChar(eng, cell)) != std::u16string::npos;
  }
  return count;
}

void InitLabelStackedFlag(Eng& eng, int ilab) {
  RawLabel& label = LabelObject(eng, ilab);
  if (IsLeadingStacking(label.properties()->strategies)) {
    // When stacking does not lead and the text has a forced break, neither branch runs and the
    // flag keeps its earlier value.
    label.stacked = true;
  } else if (CountLabelSeparatorChars(eng, ilab) == 0) {
    label.stacked = false;
  }
}

}  // namespace pondra

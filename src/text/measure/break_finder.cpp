/*
 * Sets up the search for breaks from the sign of `splitIndex`: positive names one cell, negative
 * lets the mask choose among separators, and 0 allows none.
 */
#include "text/measure/break_finder.h"

#include "model/labels/raw_label.h"
#include "model/style/placement_properties.h"

namespace pondra {

BreakFinder::BreakFinder(const RawLabel& label, uint64_t separatorMask)
    : m_stacking(label.properties()->stackingProperties) {
  if (!m_stacking) return;
  if (label.splitIndex > 0) m_splitCell = label.splitIndex;
  if (label.splitIndex < 0) m_pendingBreaks = separatorMask;
}

}  // namespace pondra

/*
 * Wraps three keyed memos for layouts, contour lines and laying numbers, passing the run's
 * shortcuts to each lookup so that a plain run keeps nothing.
 */
#include "placement/contour/contour_layout_memo.h"

#include "engine/eng.h"
#include "engine/records/generation_state.h"
#include "engine/run/run_state.h"

namespace pondra {

LabelLayouts& ContourLayoutMemo::Of(const Eng& eng, int ilab, double width) {
  // Only the layouts are dropped when the count moves; paths and laying numbers stay.
  if (const uint64_t changes = eng.generation().m_labelChanges; changes != m_labelChanges) {
    m_labels.Clear();
    m_labelChanges = changes;
  }
  const Shortcuts shortcuts = RunShortcuts(eng);
  const LabelAtWidth key{ilab, width};
  if (LabelLayouts* const kept = m_labels.Find(key, shortcuts)) return *kept;
  if (LabelLayouts* const made = m_labels.Keep(key, LabelLayouts{}, shortcuts)) return *made;
  // Reached when the memo declines to keep the entry. The next such call empties this same object,
  // so the reference must not be held across calls.
  m_unkept = LabelLayouts{};
  return m_unkept;
}

const Polyline* ContourLayoutMemo::FindPath(const Eng& eng, int iftr) {
  return m_paths.Find(NumberKey{iftr}, RunShortcuts(eng));
}

void ContourLayoutMemo::KeepPath(const Eng& eng, int iftr, const Polyline& path) {
  if (Polyline* const kept = m_paths.Keep(NumberKey{iftr}, path, RunShortcuts(eng))) kept->CumulativeLengths();
}

uint64_t ContourLayoutMemo::LatestLaying(const Eng& eng, int ilab) {
  const uint64_t* const laying = m_latestLayings.Find(NumberKey{ilab}, RunShortcuts(eng));
  // Numbers start at 1, so 0 is free to mean none.
  return laying ? *laying : 0;
}

void ContourLayoutMemo::NoteLaying(const Eng& eng, int ilab, uint64_t laying) {
  m_latestLayings.Keep(NumberKey{ilab}, laying, RunShortcuts(eng));
}

}  // namespace pondra

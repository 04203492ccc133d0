#include "placement/contour/contour_layout_memo.h"

#include "engine/eng.h"
#include "engine/records/generation_state.h"

namespace pondra {

LabelLayouts& ContourLayoutMemo::Of(const Eng& eng, int ilab, double width) {
  if (const uint64_t changes = eng.generation().m_labelChanges; changes != m_labelChanges) {
    m_labels.clear();
    m_labelChanges = changes;
  }
  LabelLayouts& layouts = m_labels[ilab];
  if (layouts.width != width) {
    layouts = LabelLayouts{};
    layouts.width = width;
  }
  return layouts;
}

uint64_t ContourLayoutMemo::LatestLaying(int ilab) const {
  if (m_plain) return 0;
  const auto found = m_latestLayings.find(ilab);
  return found == m_latestLayings.end() ? 0 : found->second;
}

}  // namespace pondra

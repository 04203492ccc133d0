/*
 * Fills a label's character records, the extents in one pass and the kerning in another. Each pass
 * writes only its own fields, so the two can run in either order.
 */
#include "engine/store/label_characters.h"

#include <iterator>

#include "engine/records/current_label_state.h"
#include "engine/store/label_store.h"
#include "model/labels/label_text_metrics.h"
#include "model/labels/raw_label.h"
#include "model/style/font.h"

namespace pondra {

void LoadLabelCharMetrics(const Eng& eng, int ilab, std::span<LabelCharRecord> records) {
  const RawLabel& label = LabelObject(eng, ilab);
  for (int index = 0; index < std::ssize(records); ++index) {
    const PondraEngine::CharacterMetrics extent = LabelCharMetrics(label, index);
    records[index].width = extent.width;
    records[index].lowerExtent = extent.descent;
    records[index].upperExtent = extent.ascent;
  }
}

void LoadLabelKerning(const Eng& eng, int ilab, std::span<LabelCharRecord> records) {
  const Font& font = *LabelObject(eng, ilab).font();
  const int first = GetLabelCharRange(eng, ilab).first;
  // Records count from 0 and cells from `first`. The last character has no successor, so its
  // kerning is not written.
  for (int index = 0; index + 1 < std::ssize(records); ++index) {
    records[index].kerning = font.KerningPercent(LabelChar(eng, first + index), LabelChar(eng, first + index + 1));
  }
}

}  // namespace pondra

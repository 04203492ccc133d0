/*
 * Copies a label's characters with a parallel flag for each, while building character quads throws
 * std::logic_error.
 */
#include "positions/common/layout/text_parts.h"

#include "engine/store/label_store.h"
#include "model/labels/raw_label.h"
#include "model/style/placement_properties.h"
#include "pending/pending.h"

namespace pondra {

FlaggedText CopyLabelTextWithCharFlags(Eng& eng, int ilab, int ipos) {
  // Just position 0 is handled; another value throws before the label is read.
  if (ipos != 0) Pending("CopyLabelTextWithCharFlags");
  const RawLabel& label = LabelObject(eng, ilab);
  FlaggedText copy;
  // The index counts from 0 within the label, not from the range's first cell. An empty range
  // gives empty text and flags.
  for (int index = 0; index < GetLabelCharRange(eng, ilab).length(); ++index) {
    const char16_t character = label.CharacterAt(index);
    copy.text.push_back(character);
    // Spaces are never flagged, whatever their separator type. If '/' is a separator, "A/B C"
    // gives false, true, false, false, false.
    copy.hidden.push_back(character != u' ' &&
                          label.properties()->GetSeparatorType(character) != PondraEngine::SeparatorType::None);
  }
  return copy;
}

std::vector<Quad> BuildCharacterQuadList(Eng&, int, int, const std::vector<bool>&) {
  Pending("BuildCharacterQuadList");
}

}  // namespace pondra

/*
 * Reports label texts as packed whatever they hold; repacking, separating and clearing markers
 * change nothing.
 */
#include "text/measure/character_store.h"
#include "text/measure/text_markers.h"

namespace pondra {

TextOrder CheckLabelCharRangesOrdered(const Eng&) { return TextOrder::Packed; }
void RepackLabelTexts(Eng&) {}
void SeparateLabelTexts(Eng&) {}
void ClearAllTextMarkers(Eng&) {}

}  // namespace pondra

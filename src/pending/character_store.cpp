#include "text/measure/character_store.h"

namespace pondra {

TextOrder CheckLabelCharRangesOrdered(const Eng&) { return TextOrder::Packed; }
void RepackLabelTexts(Eng&) {}
void SeparateLabelTexts(Eng&) {}
void ClearAllTextMarkers(Eng&) {}

}  // namespace pondra

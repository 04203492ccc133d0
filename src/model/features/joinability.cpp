/*
 * Compares two features by symbol, label text and font to tell whether they can be joined.
 * `AreFeaturesJoinable` needs all three tests to pass and is for lines only, because the symbol
 * test reads line symbols. Label properties and fonts are taken from the first label alone, while
 * texts are compared for all labels in order.
 */
#include "model/features/joinability.h"

#include <algorithm>

#include "model/features/line_feature.h"
#include "model/labels/raw_label.h"
#include "model/style/font.h"
#include "model/style/symbol_properties.h"

namespace pondra {

bool HaveEqualSymbols(const Feature& a, const Feature& b) {
  const LineSymbol& first = AsLine(a)->lineSymbol();
  const LineSymbol& second = AsLine(b)->lineSymbol();
  return EqualWithinHundredth(first.GetRadius(), second.GetRadius()) && first.lineValue() == second.lineValue();
}

// Both features need a symbol. A negative result puts `a` first: by lower plot priority, then by
// larger radius, as radii 3 and 1 give the sign of -2.
int CompareFeatureSymbols(const Feature& a, const Feature& b) {
  const SymbolProperties& first = *a.symbol();
  const SymbolProperties& second = *b.symbol();
  if (first.plotPriority() != second.plotPriority()) return first.plotPriority() < second.plotPriority() ? -1 : 1;
  return Sign(second.GetRadius() - first.GetRadius());
}

bool FeaturesShareLabelProperties(const Feature& a, const Feature& b) {
  const RawLabel* first = a.GetLabel(0);
  const RawLabel* second = b.GetLabel(0);
  // Two unlabelled features count as sharing; a labelled and an unlabelled one do not.
  if (!first || !second) return first == second;
  return first->properties() == second->properties();
}

bool FeaturesHaveEqualLabels(const Feature& a, const Feature& b) {
  return std::ranges::equal(a.labels(), b.labels(),
                            [](const RawLabel* first, const RawLabel* second) { return first->HasSameText(*second); });
}

bool HaveEqualLabelFonts(const Feature& a, const Feature& b) {
  // Keeps the null label of an unlabelled feature from being dereferenced below. It also makes two
  // unlabelled features unjoinable, although their empty label lists compare equal.
  if (a.labels().empty() || b.labels().empty()) return false;
  const Font& first = *a.GetLabel(0)->font();
  const Font& second = *b.GetLabel(0)->font();
  return first.GetSize() == second.GetSize() && first.metrics() == second.metrics() &&
         first.hostValue() == second.hostValue();
}

bool AreFeaturesJoinable(const Feature& a, const Feature& b) {
  return HaveEqualSymbols(a, b) && FeaturesHaveEqualLabels(a, b) && HaveEqualLabelFonts(a, b);
}

bool FirstLabelIsStreetLabel(const Feature& feature) {
  const RawLabel* label = feature.GetLabel(0);
  return label && label->IsStreetLabel();
}

}  // namespace pondra

/*
 * Keeps the symbol, label and rings that the host hands over, for features to be made from later;
 * dynamic_cast turns an object of a foreign kind into null.
 */
#include "model/features/area/area_feature_impl.h"

#include <algorithm>

#include "model/labels/raw_label.h"
#include "model/style/symbol_properties.h"

namespace pondra {

AreaFeatureImpl::AreaFeatureImpl(PondraEngine::SymbolProperties* symbol)
    : m_symbol(dynamic_cast<AreaSymbol*>(symbol)) {}

PondraEngine::SymbolProperties* AreaFeatureImpl::SetSymbol(PondraEngine::SymbolProperties* symbol) {
  m_symbol = dynamic_cast<AreaSymbol*>(symbol);
  return m_symbol;
}

// A second label replaces the first.
void AreaFeatureImpl::AddLabel(PondraEngine::RawLabel* label) { m_label = dynamic_cast<RawLabel*>(label); }

AreaPart& AreaFeatureImpl::AddRing(int32_t numPoints) {
  AreaPart& part = m_parts.emplace_back();
  // A negative count gives an empty ring.
  part.outerRing.Resize(std::max(numPoints, 0));
  return part;
}

}  // namespace pondra

/*
 * Answers questions about a feature by its number: each call looks up the feature's symbol, then
 * reads the value from the area or line type where that type has one of its own.
 */
#include "model/style/feature_symbols.h"

#include "model/features/feature.h"
#include "model/features/feature_tables.h"
#include "model/style/symbol_properties.h"

namespace pondra {
namespace {

/// Every feature of a run has a symbol of its own type.
const SymbolProperties& SymbolOf(const Eng& eng, int iftr) { return *FeatureObject(eng, iftr).symbol(); }

}  // namespace

int32_t GetFeatureInteriorWeight(const Eng& eng, int iftr) {
  const SymbolProperties& symbol = SymbolOf(eng, iftr);
  const AreaSymbol* const area = symbol.AsArea();
  return area ? area->interiorWeight() : symbol.weight();
}

int32_t GetFeatureMaxWeight(const Eng& eng, int iftr) { return SymbolOf(eng, iftr).GetWeight(); }

// For a line this is the stroke and FeatureSymbolEdgeThickness the casing; for other features both
// give the same value.
double FeatureSymbolSize(const Eng& eng, int iftr) {
  const SymbolProperties& symbol = SymbolOf(eng, iftr);
  const LineSymbol* const line = symbol.AsLine();
  return line ? line->width() : symbol.GetEdgeThickness();
}

double FeatureSymbolEdgeThickness(const Eng& eng, int iftr) { return SymbolOf(eng, iftr).GetEdgeThickness(); }

}  // namespace pondra

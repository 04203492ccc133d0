/*
 * Answers what a feature's symbol, weights and first label say about its size, priority and label
 * rules, mostly by asking the feature's objects anew on each call. Symbol code, suppression and
 * weight class can instead be frozen by `PackFeatureParameters`, after which their accessors read
 * the store's arrays while `m_ftrParamsPacked` is on. That flag is one for the whole store, not
 * one per feature. The accessors that compute and those that pack are the same functions, so the
 * flag also decides which of the two they do.
 */
#include "engine/store/features/feature_parameters.h"

#include <algorithm>

#include "engine/run/map_extent.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_parameters.h"
#include "model/features/feature_tables.h"
#include "model/features/point_feature.h"
#include "model/style/feature_symbols.h"
#include "model/style/line_placement_properties.h"
#include "model/style/symbol_properties.h"

namespace pondra {
namespace {

// Also keeps the code within the `int8_t` in which it is packed.
constexpr int32_t c_maxSymbolCode = 16;
constexpr int32_t c_maxPassableWeight = 999;
constexpr double c_minSymbolShareOfDiagonal = 1e-6;
constexpr double c_bufferShareOfSymbol = 0.125;
// Takes effect only for a diameter below -0.8; a diameter of 8 gives a buffer of 1.
constexpr double c_minBuffer = -0.1;

const SymbolProperties& SymbolOf(const Eng& eng, int iftr) { return *FeatureObject(eng, iftr).symbol(); }

double SymbolDiameter(const Eng& eng, int iftr) { return 2.0 * FeatureSymbolRadius(eng, iftr); }

double AtLeastMinSymbolSize(const Eng& eng, double size) {
  // On a map with a diagonal of 50000, nothing counts as smaller than 0.05.
  return std::max(size, eng.mapExtent().diagonal * c_minSymbolShareOfDiagonal);
}

int32_t WeightInForce(const Eng& eng, int32_t weight) {
  if (CurrentProcess(eng) != ProcessNumber::None) return weight;
  return weight != 0 ? 1 : 0;
}

}  // namespace

void PackFeatureParameters(Eng& eng, int iftr) {
  FeatureStore& store = eng.featureStore();
  // With the flag left on from the feature packed before, the accessors below would hand back this
  // feature's old stored values instead of computing new ones.
  store.m_ftrParamsPacked = false;
  store.m_ftrParams[iftr] = {.symbolCode = static_cast<int8_t>(iprm_rb_ftr_sym(eng, iftr)),
                             .suppressed = iprm_rb_ftr_sup(eng, iftr)};
  store.m_ftrWeightClass[iftr] = static_cast<int8_t>(iprm_rb_ftr_xovl(eng, iftr));
  store.m_ftrParamsPacked = true;
}

bool iprm_rb_ftr_dir(const Eng& eng, int iftr) {
  if (FeatureKind(eng, iftr) != PlacementKind::Line) return false;
  const LabelPlacementProperties* properties = Lab_Properties(eng, NthLabelOfFeature(eng, iftr, 1));
  if (!properties) return false;
  const LineLabelPlacementProperties* line = properties->AsLine();
  // Either reason is enough. Without line properties, `keepUpright` alone decides.
  return (line && line->directionMode == LineDirectionMode::AsDigitised) || !properties->keepUpright;
}

int32_t iprm_rb_ftr_sym(const Eng& eng, int iftr) {
  const FeatureStore& store = eng.featureStore();
  if (store.m_ftrParamsPacked) return store.m_ftrParams[iftr].symbolCode;
  // The stored kind decides: the reported kind of a point depends on this very code.
  if (StoredFeatureKind(eng, iftr) != PlacementKind::Point) return 1;
  return std::clamp(GetPointFeatureSymbolCode(eng, iftr), 0, c_maxSymbolCode);
}

double rprm_rb_ftr_sym_wid(const Eng& eng, int iftr) {
  const PlacementKind kind = FeatureKind(eng, iftr);
  // Areas return before the floor is applied, so an edge thickness of 0 stays 0.
  if (IsAreaKind(kind)) return FeatureSymbolEdgeThickness(eng, iftr);
  return AtLeastMinSymbolSize(eng, IsLineKind(kind) ? FeatureSymbolSize(eng, iftr) : SymbolDiameter(eng, iftr));
}

double rprm_rb_ftr_sym_hgt(const Eng& eng, int iftr) {
  return FeatureKind(eng, iftr) == PlacementKind::Point ? rprm_rb_ftr_sym_wid(eng, iftr) : 0.0;
}

double rprm_rb_ftr_sym_edg_thk(const Eng& eng, int iftr) { return FeatureSymbolEdgeThickness(eng, iftr); }

double FeatureSymbolRadius(const Eng& eng, int iftr) { return FeatureObject(eng, iftr).GetSymbolRadius(); }

double rprm_rb_ftr_min_len_lab(const Eng& eng, int iftr) {
  if (FeatureKind(eng, iftr) == PlacementKind::Point) return 0.0;
  return std::max(Lab_MinFeatureLength(eng, NthLabelOfFeature(eng, iftr, 1)), 0.0);
}

int32_t iprm_rb_ftr_wgt(const Eng& eng, int iftr) { return WeightInForce(eng, SymbolOf(eng, iftr).weight()); }

int32_t iprm_rb_ftr_int_wgt(const Eng& eng, int iftr) {
  return WeightInForce(eng, GetFeatureInteriorWeight(eng, iftr));
}

bool iprm_rb_ftr_sup(const Eng& eng, int iftr) {
  const FeatureStore& store = eng.featureStore();
  if (store.m_ftrParamsPacked) return store.m_ftrParams[iftr].suppressed;
  // Any symbol weight settles the matter. With none, a point or line is suppressed at once, while
  // an area must also have an interior weight of 0.
  if (SymbolOf(eng, iftr).weight() != 0) return false;
  return !IsAreaKind(FeatureKind(eng, iftr)) || GetFeatureInteriorWeight(eng, iftr) == 0;
}

double rprm_rb_ftr_buf(const Eng& eng, int iftr) {
  if (FeatureKind(eng, iftr) != PlacementKind::Point) return 0.0;
  return std::max(SymbolDiameter(eng, iftr) * c_bufferShareOfSymbol, c_minBuffer);
}

int32_t iprm_rb_ftr_xovl(const Eng& eng, int iftr) {
  const FeatureStore& store = eng.featureStore();
  if (store.m_ftrParamsPacked) return store.m_ftrWeightClass[iftr];
  // Tests the raw interior weight, not the one from `WeightInForce`, so the class does not depend
  // on whether a process runs. A weight of 999 gives 0, and 1000 gives the barrier class.
  return GetFeatureInteriorWeight(eng, iftr) > c_maxPassableWeight ? c_barrierWeightClass : 0;
}

int32_t iprm_rb_ftr_plt_pri(const Eng& eng, int iftr) { return SymbolOf(eng, iftr).plotPriority(); }

}  // namespace pondra

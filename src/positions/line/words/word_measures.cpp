/*
 * Asks only the feature's first label whether labels repeat, so a differing setting on a later
 * label has no effect.
 */
#include "positions/line/words/word_measures.h"

#include "engine/store/feature_store.h"
#include "text/measure/derived_parameters.h"

namespace pondra {

int32_t GetFeatureLabelRepeatCount(const Eng& eng, int iftr) {
  const bool repeats = rprm_rb_lab_rpt_int_min(eng, NthLabelOfFeature(eng, iftr, 1)) > 0.0;
  return repeats ? FeatureLabelCount(eng, iftr) : 1;
}

}  // namespace pondra

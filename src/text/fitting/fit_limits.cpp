// How far, and in what steps, a label may be compressed and reduced.

#include <algorithm>
#include <cmath>

#include "engine/records/fit_scale_state.h"
#include "engine/run/quality_settings.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "model/labels/raw_label.h"
#include "support/percent.h"
#include "text/fitting/fit_scale.h"
#include "text/measure/current_label.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

// These floors keep a step above zero whatever the parameters say; compression counts in percent,
// reduction as a share of the font height.
constexpr double c_minCompressionStep = 0.1;
constexpr double c_minReductionStepRatio = 0.01;

/// A step below this counts as none, and is not enlarged.
constexpr double c_leastEnlargedStep = 0.01;
constexpr double c_wantedSteps = 10.0;

/// The multiple of `step` that covers `room` in ten to twenty steps; the step itself when it needs fewer.
double EnlargedStep(double step, double room) {
  if (step < c_leastEnlargedStep || room <= c_wantedSteps * step) return step;
  // For a step of 1, a room of 35 gives trunc(3.5) = 3 and so about twelve steps, while a room of
  // 19 keeps the step at 1.
  return std::trunc(room / (c_wantedSteps * step)) * step;
}

// At least one full step must fit: from 100 down to 95 there is no room for a step of 10. A
// minimum or step of zero means no room either.
bool HasRoomForStep(double full, double least, double step) {
  return least <= full - step && std::min(least, step) > 0.0;
}

}  // namespace

// The 0 for a missing label makes HasRoomForStep fail.
double rprmp_rb_lab_cmp_min(const Eng& eng, int ilab) {
  if (!FindLabelObject(eng, ilab)) return 0.0;
  return std::clamp(Lab_CompressionMin(eng, ilab), eng.quality().rqlt_cmp_stp, c_fullSizePercent);
}

double rprmp_rb_lab_cmp_stp(const Eng& eng, int ilab) {
  // A minimum of 70 leaves a room of 30, so a step of 1 grows to 3. The clamp comes last, so it
  // also raises a step too small to be enlarged.
  const double step = EnlargedStep(Lab_CompressionStep(eng, ilab), c_fullSizePercent - rprmp_rb_lab_cmp_min(eng, ilab));
  return std::clamp(step, c_minCompressionStep, c_fullSizePercent);
}

// A base minimum of 0 turns reduction off: the least height is then the full height, which leaves
// no room for a step.
double rprm_rb_lab_rdf_min(const Eng& eng, int ilab) {
  const double height = GetLabelFontHeight(eng, ilab);
  const double least = Lab_ReductionMinBase(eng, ilab);
  return least == 0.0 ? height : std::clamp(least, eng.quality().rqlt_rdf_min * height, height);
}

double rprm_rb_lab_rdf_stp(const Eng& eng, int ilab) {
  const double height = GetLabelFontHeight(eng, ilab);
  const double step = EnlargedStep(Lab_ReductionStepBase(eng, ilab), height - rprm_rb_lab_rdf_min(eng, ilab));
  return std::clamp(step, c_minReductionStepRatio * height, height);
}

// The same limit as a percentage of the font height.
double rprmp_rb_lab_rdf_min(const Eng& eng, int ilab) {
  return PercentOf(rprm_rb_lab_rdf_min(eng, ilab), GetLabelFontHeight(eng, ilab));
}

double rprmp_rb_lab_rdf_stp(const Eng& eng, int ilab) {
  return PercentOf(rprm_rb_lab_rdf_stp(eng, ilab), GetLabelFontHeight(eng, ilab));
}

// Cached flags answer first; otherwise room for a single step of either kind is enough.
bool CanCompressOrReduceLabel(const Eng& eng, int ilab) {
  if (const PackedLabelFlags* cached = CachedLabelFlags(eng, ilab)) return cached->canCompressOrReduce;
  return HasRoomForStep(c_fullSizePercent, rprmp_rb_lab_cmp_min(eng, ilab), rprmp_rb_lab_cmp_stp(eng, ilab)) ||
         HasRoomForStep(GetLabelFontHeight(eng, ilab), rprm_rb_lab_rdf_min(eng, ilab), rprm_rb_lab_rdf_stp(eng, ilab));
}

}  // namespace pondra

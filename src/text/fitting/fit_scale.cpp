/*
 * Shrinks a label through two numbers in the engine's `FitScale`: its aspect (width over height,
 * in percent) and its text size. `StartCompressionAndReduction` derives both from the current
 * percentages and has to run before the first step. A step lowers one of them, turns the pair back
 * into width and height percentages and measures the label. The result can be stored in a position
 * and made current again from there.
 */
#include "text/fitting/fit_scale.h"

#include "engine/records/fit_scale_state.h"
#include "engine/store/label_store.h"
#include "engine/store/position_accessors.h"
#include "support/percent.h"
#include "text/measure/current_label.h"
#include "text/measure/label_dimensions.h"

namespace pondra {
namespace {

/// The sizes that a label's class allows, in steps down to a limit.
struct SizeSteps {
  double least;
  double step;

  /// A size so large that the step is lost in its rounding (an infinite one, above all) has no step below it: the
  /// steps would never reach the limit.
  bool HasStepBelow(double size) const {
    // The tolerance saves a last step that rounding puts just below the limit: with a limit of 70
    // and a step of 10, 79.995 may still go to 69.995.
    return least > 0.0 && size > least && step > 0.0 && size - step >= least - c_hundredthTolerance &&
           size - step < size;
  }
};

void MeasureAtSizeReached(Eng& eng, int ilab) {
  FitScale& scale = eng.fitScale();
  scale.m_heightPercent = PercentOf(scale.m_reducedTextSize, GetLabelFontHeight(eng, ilab));
  // The width follows from both numbers: an aspect of 80 at a height of 50 percent gives a width
  // of 40.
  scale.m_widthPercent = FromPercent(scale.m_aspectPercent * scale.m_heightPercent);
  MeasureLabel(eng, ilab);
}

}  // namespace

void StartCompressionAndReduction(Eng& eng) {
  FitScale& scale = eng.fitScale();
  // The reverse of what a step does at its end: a width of 40 at a height of 50 percent is an
  // aspect of 80.
  scale.m_aspectPercent = PercentOf(scale.m_widthPercent, scale.m_heightPercent);
  scale.m_reducedTextSize = FromPercent(eng.currentLabel().block.textHeight * scale.m_heightPercent);
}

bool StepCompressionOrReduction(Eng& eng, int ilab, ShrinkAction action, ShrinkMode mode) {
  if (!FindLabelObject(eng, ilab)) return false;
  FitScale& scale = eng.fitScale();
  const SizeSteps widths{rprmp_rb_lab_cmp_min(eng, ilab), rprmp_rb_lab_cmp_stp(eng, ilab)};
  const SizeSteps heights{rprm_rb_lab_rdf_min(eng, ilab), rprm_rb_lab_rdf_stp(eng, ilab)};
  const bool compresses = mode != ShrinkMode::Reduction && widths.HasStepBelow(scale.m_aspectPercent);
  const bool reduces = mode != ShrinkMode::Compression && heights.HasStepBelow(scale.m_reducedTextSize);
  if (!compresses && !reduces) return false;
  if (action == ShrinkAction::Test) return true;

  // Compression goes first when both are possible. A reduction that decompresses sets the aspect
  // back to 100, so in the combined mode the next steps can compress again at the smaller size.
  if (compresses) {
    scale.m_aspectPercent -= widths.step;
  } else {
    scale.m_reducedTextSize -= heights.step;
    if (action == ShrinkAction::StepAndDecompress) scale.m_aspectPercent = c_fullSizePercent;
  }
  MeasureAtSizeReached(eng, ilab);
  return true;
}

void ApplyPositionReduction(Eng& eng, int ilab, int ipos) {
  const bool canShrink = CanCompressOrReduceLabel(eng, ilab);
  const ReductionFactors size = canShrink ? PositionAt(eng, ilab, ipos).rdcFactor : ReductionFactors{};
  eng.fitScale().m_widthPercent = size.width;
  eng.fitScale().m_heightPercent = size.height;
  if (canShrink) MeasureLabel(eng, ilab);
}

void StorePositionReduction(Eng& eng, int ilab, int ipos) {
  const FitScale& scale = eng.fitScale();
  PositionAt(eng, ilab, ipos).rdcFactor = {static_cast<float>(scale.m_widthPercent),
                                           static_cast<float>(scale.m_heightPercent)};
}

}  // namespace pondra

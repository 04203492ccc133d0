/*
 * Walks a label through the stages of overrun that its class and alignment allow. The stage and
 * the shift are kept in the `FittingState`, while the raised maximum and its flags are kept in the
 * label's placement settings, so an area label's progress is spread over both. `Apply` goes one
 * step on, and `ApplyFinal` settles on a stage without the raised half-steps. The area strategy
 * reads the settings without a check, so its label must have properties.
 */
#include "text/fitting/overrun_strategies.h"

#include <utility>

#include "engine/store/label_parameters.h"
#include "model/style/placement_properties.h"
#include "text/measure/alignment.h"
#include "text/measure/derived_parameters.h"

namespace pondra {
namespace {

/// What a raise multiplies the class's `maxOverrun` by.
constexpr double c_overrunRaiseFactor = 1.0;

bool ClassAllowsOverrun(const Eng& eng, int ilab) { return rprm_rb_lab_ovr_max(eng, ilab) > 0.0; }

/// The steps that a label has. One on or outside the outline has none, and a curved one only the first stage.
struct AreaOverrunSteps {
  bool shift = false;
  bool firstStage = false;
  bool secondStage = false;
};

AreaOverrunSteps AllowedSteps(const Eng& eng, int ilab) {
  const int alignment = LabelAlgOrDefault(eng, ilab);
  // Codes are compared by order: those from `c_alignAlongBoundary` on get no step.
  if (alignment >= c_alignAlongBoundary || !ClassAllowsOverrun(eng, ilab)) return {};
  const bool straight = TextFormOf(alignment) != TextForm::Curved;
  return {.shift = straight && GetLabelOverrunAllowance(eng, ilab) != 0.0, .firstStage = true, .secondStage = straight};
}

/// False when the last stage that the label has is reached.
bool AdvanceStage(const AreaOverrunSteps& allowed, FittingState& state) {
  // One call moves one stage at most, as each branch returns. A curved label stops at `First`, a
  // straight one at `Second`.
  if (state.overrunStage == OverrunStage::None && allowed.firstStage) {
    state.overrunStage = OverrunStage::First;
    return true;
  }
  if (state.overrunStage == OverrunStage::First && allowed.secondStage) {
    state.overrunStage = OverrunStage::Second;
    return true;
  }
  return false;
}

/// The shift comes before the stages. False when it is not the next step.
bool StartShift(const AreaOverrunSteps& allowed, FittingState& state) {
  // Once a stage is reached the shift can no longer start, so the order is kept even if the
  // allowance changes in between.
  if (state.overrunStage != OverrunStage::None || state.shift || !allowed.shift) return false;
  state.shift = true;
  return true;
}

void RaiseOverrun(PlacementSettings& settings) {
  settings.overrunState.raised = true;
  // The old maximum is saved before it is multiplied; the next `Apply` puts it back from here.
  settings.overrunState.savedMaxOverrun = settings.maxOverrun;
  settings.maxOverrun *= c_overrunRaiseFactor;
}

}  // namespace

bool OverrunLineApply::Apply(Eng& eng, int ilab, FittingState& state) {
  // A second call finds the stage already set and returns false, leaving the label at `First`.
  if (state.overrunStage != OverrunStage::None || !ClassAllowsOverrun(eng, ilab)) return false;
  state.overrunStage = OverrunStage::First;
  return true;
}

void OverrunLineApply::SaveState(Eng&, int, const FittingState& state) { m_savedStage = state.overrunStage; }

void OverrunLineApply::RestoreState(Eng&, int, FittingState& state) { state.overrunStage = m_savedStage; }

bool OverrunLineApply::ApplyFinal(Eng& eng, int ilab, FittingState& state) {
  if (ClassAllowsOverrun(eng, ilab)) state.overrunStage = OverrunStage::First;
  return false;
}

bool OverrunAreaApply::Apply(Eng& eng, int ilab, FittingState& state) {
  PlacementSettings& settings = *Lab_Properties(eng, ilab);
  // A raised maximum is taken back first, and that alone is a step. A straight label with a shift
  // thus gets six steps: shift, `First` and `Second`, each raised and then plain. A curved one
  // gets two.
  if (std::exchange(settings.overrunState.raised, false)) {
    settings.maxOverrun = settings.overrunState.savedMaxOverrun;
    return true;
  }
  const AreaOverrunSteps allowed = AllowedSteps(eng, ilab);
  if (StartShift(allowed, state) || AdvanceStage(allowed, state)) {
    RaiseOverrun(settings);
    return true;
  }
  // The seventh call of such a straight label ends here: the stage and the shift are cleared, so a
  // later round begins anew.
  state.overrunStage = OverrunStage::None;
  state.shift = false;
  return false;
}

void OverrunAreaApply::SaveState(Eng& eng, int ilab, const FittingState& state) {
  const PlacementSettings& settings = *Lab_Properties(eng, ilab);
  // The state alone would not do, as the maximum and its raised flag are in the settings and
  // change with the steps too.
  m_savedState = state;
  m_savedMaxOverrun = settings.maxOverrun;
  m_savedRaised = settings.overrunState.raised;
}

void OverrunAreaApply::RestoreState(Eng& eng, int ilab, FittingState& state) {
  PlacementSettings& settings = *Lab_Properties(eng, ilab);
  // Just the two fields of this strategy are put back. Others, such as the abbreviation level, are
  // left as they are.
  state.overrunStage = m_savedState.overrunStage;
  state.shift = m_savedState.shift;
  settings.maxOverrun = m_savedMaxOverrun;
  settings.overrunState.raised = m_savedRaised;
  settings.overrunState.firstFinal = false;
}

bool OverrunAreaApply::ApplyFinal(Eng& eng, int ilab, FittingState& state) {
  PlacementSettings& settings = *Lab_Properties(eng, ilab);
  const bool isFirstFinal = std::exchange(settings.overrunState.firstFinal, false);
  // Without this a label already at `First` would be advanced to `Second` at once, and the first
  // stage would not be offered.
  if (isFirstFinal && state.overrunStage == OverrunStage::First) state.overrunStage = OverrunStage::None;
  settings.maxOverrun = settings.overrunState.savedMaxOverrun;

  const AreaOverrunSteps allowed = AllowedSteps(eng, ilab);
  // Unlike in `Apply`, the shift and a stage may start in the same call. From `None` a straight
  // label reaches `First` and returns true, as another stage is left; the next call reaches
  // `Second` and returns false.
  StartShift(allowed, state);
  AdvanceStage(allowed, state);
  return state.overrunStage == OverrunStage::First && allowed.secondStage;
}

}  // namespace pondra

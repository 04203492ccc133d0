#include "positions/common/strategy_fallback.h"

#include <optional>
#include <ranges>
#include <span>
#include <string>

#include "engine/records/fit_scale_state.h"
#include "engine/records/generation_state.h"
#include "engine/run/callbacks.h"
#include "engine/store/label_store.h"
#include "layout/label_work_record.h"
#include "model/labels/raw_label.h"
#include "model/style/placement_properties.h"
#include "support/scoped_restore.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/fitting/fit_scale.h"
#include "text/measure/label_dimensions.h"

namespace pondra {
namespace {

using Strategies = std::span<const CountedPtr<StrategyApply>>;

LabelPlacementProperties& PropertiesOf(const Eng& eng, int ilab) { return *LabelObject(eng, ilab).properties(); }

void SaveStrategyStates(Eng& eng, int ilab, const FittingState& state, Strategies strategies) {
  for (const auto& strategy : std::views::reverse(strategies)) strategy->SaveState(eng, ilab, state);
}

void RestoreStrategyStates(Eng& eng, int ilab, FittingState& state, Strategies strategies) {
  for (const auto& strategy : std::views::reverse(strategies)) strategy->RestoreState(eng, ilab, state);
}

/// What a probe reads of all that the strategies change between two probes: the options, as its generator reads
/// them, and the label's text, splits, size and overrun. The label's measures are loaded from these for each probe.
struct ProbeInputs {
  FittingState options;
  std::u16string text;
  SplHelper splits;
  DimXRow widths;
  DimYRow heights;
  FitScale scale;
  double maxOverrun = 0.0;
  OverrunState overrun;

  friend bool operator==(const ProbeInputs&, const ProbeInputs&) = default;
};

/// Nothing where the generator cannot tell what it reads.
std::optional<ProbeInputs> InputsOfProbe(const Eng& eng, int ilab, const GenerationRecord& record) {
  const std::optional<FittingState> options = record.generator.OptionsAsRead();
  if (!options) return std::nullopt;
  const RawLabel& label = LabelObject(eng, ilab);
  const LabelPlacementProperties& properties = PropertiesOf(eng, ilab);
  return ProbeInputs{.options = *options,
                     .text = label.CurrentText(),
                     .splits = label,
                     .widths = eng.labelStore().LabelDimX[ilab],
                     .heights = eng.labelStore().LabelDimY[ilab],
                     .scale = eng.fitScale(),
                     .maxOverrun = properties.maxOverrun,
                     .overrun = properties.overrunState};
}

/// Whether the label has a position in one of the forms that the strategies end with.
bool RetryGenerationWithStrategies(Eng& eng, int ilab, FittingState& state, const GenerationRecord& record,
                                   Strategies strategies) {
  // The host's setting outlives a run that is stopped in the probe.
  const ScopedRestore keepOverrun(PropertiesOf(eng, ilab).maxOverrun);
  // A final form that the generator reads as it read the last would find nothing again. The probe of that one left the
  // rest of what it reads as it was, the label's measures as this probe would leave them, and each probe runs from the
  // same state of its generator: so this one is left out, with the loading of its measures.
  std::optional<ProbeInputs> foundNothing;
  bool hasOtherForm = false;
  do {
    hasOtherForm = false;
    for (const auto& strategy : std::views::reverse(strategies)) hasOtherForm |= strategy->ApplyFinal(eng, ilab, state);
    std::optional<ProbeInputs> inputs = InputsOfProbe(eng, ilab, record);
    if (inputs && inputs == foundNothing) continue;
    LoadLabelWorkRecord(eng, ilab, OutlineCase::Placing);
    if (record.Probe()) return true;
    foundNothing = std::move(inputs);
  } while (hasOtherForm);
  return false;
}

/// Steps on until a strategy behind place `failed` applies; false when none does.
bool SkipFailedStrategy(Eng& eng, int ilab, FittingState& state, int failed) {
  while (const std::optional<int> applied = StepLabelStrategies(eng, ilab, state)) {
    if (*applied > failed) return true;
  }
  return false;
}

void ReturnToFullSize(Eng& eng, int ilab, FittingState& state) {
  eng.fitScale().m_widthPercent = eng.fitScale().m_heightPercent = c_fullSizePercent;
  MeasureLabel(eng, ilab);
  StartCompressionAndReduction(eng);
  if (state.level > 0) {
    state.level = 0;
    ResetLabelText(eng, ilab);
  }
}

FallbackResult ChangeLabel(Eng& eng, int ilab, FittingState& state, GenerationRecord& record) {
  if (TryLabelStrategies(eng, ilab, state, &record)) return FallbackResult::Changed;
  ++eng.generation().m_labelChanges;
  if (PropertiesOf(eng, ilab).IsOffsetPlacement()) {
    ReturnToFullSize(eng, ilab, state);
    return FallbackResult::FullSize;
  }
  const bool shrunk =
      StepCompressionOrReduction(eng, ilab, ShrinkAction::StepAndDecompress, ShrinkMode::CompressionThenReduction);
  return shrunk ? FallbackResult::Changed : FallbackResult::Exhausted;
}

}  // namespace

std::optional<int> StepLabelStrategies(Eng& eng, int ilab, FittingState& state) {
  bool& exhausted = LabelObject(eng, ilab).strategyState.exhausted;
  if (exhausted) return std::nullopt;
  ++eng.generation().m_labelChanges;

  const Strategies strategies = PropertiesOf(eng, ilab).strategies.steps;
  for (int place = 0; place < std::ssize(strategies); ++place) {
    if (strategies[place]->Apply(eng, ilab, state)) return place;
  }
  exhausted = true;
  return std::nullopt;
}

bool TryLabelStrategies(Eng& eng, int ilab, FittingState& state, GenerationRecord* record) {
  CheckHalt(eng);
  const std::optional<int> applied = StepLabelStrategies(eng, ilab, state);
  if (!applied || !record || record->probed) return applied.has_value();

  const Strategies soFar = Strategies(PropertiesOf(eng, ilab).strategies.steps).first(*applied + 1);
  SaveStrategyStates(eng, ilab, state, soFar);
  record->probed = RetryGenerationWithStrategies(eng, ilab, state, *record, soFar);
  RestoreStrategyStates(eng, ilab, state, soFar);
  return record->probed || SkipFailedStrategy(eng, ilab, state, *applied);
}

bool GenerateWithStrategies(Eng& eng, int ilab, const std::function<bool(const FittingState&)>& generate) {
  FittingState state;
  while (!generate(state)) {
    if (!eng.generation().g_useFittingStrategies || !TryLabelStrategies(eng, ilab, state)) return false;
    MeasureLabel(eng, ilab);
    LoadLabelWorkRecord(eng, ilab, OutlineCase::Placing);
  }
  return true;
}

FallbackResult ApplyTrialPositionFallback(Eng& eng, int ilab, FittingState& state, GenerationRecord& record) {
  if (!eng.generation().g_useFittingStrategies) return FallbackResult::Exhausted;
  const FallbackResult result = ChangeLabel(eng, ilab, state, record);
  if (result != FallbackResult::Exhausted) LoadLabelWorkRecord(eng, ilab, OutlineCase::Placing);
  return result;
}

}  // namespace pondra

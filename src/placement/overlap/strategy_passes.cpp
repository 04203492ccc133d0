#include "placement/overlap/strategy_passes.h"

#include <algorithm>
#include <optional>

#include "engine/labels/label_marks.h"
#include "engine/labels/priority_buckets.h"
#include "engine/records/corner_state.h"
#include "engine/run/callbacks.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/label_parameters.h"
#include "placement/overlap/overlap_steps.h"
#include "placement/overlap/position_regeneration.h"
#include "placement/overlap/repositioning.h"
#include "raster/features/feature_raster_state.h"
#include "raster/labels/label_raster.h"
#include "raster/raster_window.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/fitting/fit_scale.h"
#include "text/measure/current_label.h"
#include "text/measure/text_markers.h"

namespace pondra {
namespace {

// The strategy states. Any higher one is a label that rests until another grows.
constexpr uint8_t c_finished = 0;
constexpr uint8_t c_toBeWorked = 1;

/// The most that a sweep has done.
enum class SweepChange { None = 0, Moved = 1, Grown = 2 };

struct Sweep {
  int number = 1;
  SweepChange change = SweepChange::None;
};

using StrategyStep = void (*)(Eng&, int ilab, Sweep&);

/// Looks at the left, lower, right and upper side in turn, and only as long as each has moved outwards.
bool HasGrownByACell(const Eng& eng, const Envelope& before, const Envelope& after) {
  if (after.xmin >= before.xmin) return false;
  if (WorldToRasterCol(eng, after.xmin) < WorldToRasterCol(eng, before.xmin)) return true;
  if (after.ymin >= before.ymin) return false;
  if (WorldToRasterRow(eng, after.ymin) < WorldToRasterRow(eng, before.ymin)) return true;
  if (after.xmax <= before.xmax) return false;
  if (WorldToRasterCol(eng, after.xmax) > WorldToRasterCol(eng, before.xmax)) return true;
  return after.ymax > before.ymax && WorldToRasterRow(eng, after.ymax) > WorldToRasterRow(eng, before.ymax);
}

/// How a label is taken out for a step. Taken out with its erase recorded, it comes out of the cells noted when it was
/// written, with the search box and bounds that laying it out leaves, and is not laid out: the test of its labels lays
/// it out at once, and the record is dropped before it is written back. Any other test may be answered without a
/// layout, so the label is laid out to be taken out.
EraseRecord LiftRecord(const Eng& eng, ConflictTest test) {
  if (IsPlainRun(eng)) return EraseRecord::None;
  return test == ConflictTest::Labels && eng.featureRaster().rasterScoring ? EraseRecord::Keep : EraseRecord::None;
}

/// If the label has a conflict, has `change` alter it and gives it the best of its new positions. When that comes to
/// nothing, the label gets its positions back, `restore` undoes the change, and the label leaves the pass.
template <class Change, class Restore>
void TryStrategyStep(Eng& eng, int ilab, ConflictTest test, Sweep& sweep, Change change, Restore restore) {
  std::optional<PairFeaturesOut> featuresOut;
  if (ReadsFeatures(test)) featuresOut.emplace(eng, ilab);
  LiftLabelPair(eng, ilab, LiftRecord(eng, test));
  const Envelope before = eng.corners().g_searchBox;

  bool moved = false;
  if (HasConflict(eng, ilab, test) && change()) {
    PositionTrial trial(eng, ilab);
    moved = trial.Regenerate(eng.generation().m_regenerationMode, PointRegeneration::Allowed);
    if (moved) {
      MoveToBestValidPosition(eng, ilab, StopMode::WhenClear);
    } else {
      trial.Undo();
      restore();
    }
  }
  StopSpanRecording(eng);
  SetDownLabelPair(eng, ilab);

  if (!moved) {
    SetLabelStrategyState(eng, ilab, c_finished);
    return;
  }
  const bool grown = HasGrownByACell(eng, before, eng.corners().g_searchBox);
  sweep.change = std::max(sweep.change, grown ? SweepChange::Grown : SweepChange::Moved);
}

void TryCompressionReductionStep(Eng& eng, int ilab, Sweep& sweep) {
  const auto applyChosenReduction = [&] { ApplyPositionReduction(eng, ilab, ChosenPosition(eng, ilab)); };
  const auto step = [&](ShrinkAction action) {
    return StepCompressionOrReduction(eng, ilab, action, ShrinkMode::CompressionThenReduction);
  };

  applyChosenReduction();
  SelectCurrentLabel(eng, ilab);
  StartCompressionAndReduction(eng);
  if (!step(ShrinkAction::Test)) {
    SetLabelStrategyState(eng, ilab, c_finished);
    return;
  }
  TryStrategyStep(
      eng, ilab, static_cast<ConflictTest>(eng.quality().igopr_labx_rdf), sweep,
      [&] { return step(ShrinkAction::Step); }, applyChosenReduction);
}

void TryAbbreviationStep(Eng& eng, int ilab, Sweep& sweep) {
  RebuildLabelWords(eng, ilab);
  const AbbreviationLevels levels = eng.abbreviation().g_abbLevels;
  if (sweep.number > levels.dictionary + levels.further) {
    SetLabelStrategyState(eng, ilab, c_finished);
    return;
  }
  const auto abbreviate = [&] {
    RebuildLabelAbbreviation(eng, ilab, sweep.number);
    return true;
  };
  TryStrategyStep(eng, ilab, static_cast<ConflictTest>(eng.quality().igopr_labx_abb), sweep, abbreviate,
                  [&] { ResetLabelText(eng, ilab); });
}

void MarkLabels(Eng& eng, bool (*canChange)(const Eng&, int ilab)) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    const bool marked = IsForegroundLabelStanding(eng, ilab) && !IsLaidAlongStreet(eng, ilab) && canChange(eng, ilab);
    SetLabelStrategyState(eng, ilab, marked ? c_toBeWorked : c_finished);
  }
}

void MarkCompressibleLabels(Eng& eng) { MarkLabels(eng, CanCompressOrReduceLabel); }

void MarkAbbreviableLabels(Eng& eng) {
  MarkLabels(eng, [](const Eng& e, int ilab) { return e.abbreviation().m_abbActive && HasTextEndMarker(e, ilab); });
}

void ResetLabelStrategyStates(Eng& eng) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (GetLabelStrategyState(eng, ilab) > c_toBeWorked) SetLabelStrategyState(eng, ilab, c_toBeWorked);
  }
}

void RunSweep(Eng& eng, NumberRange priorities, StrategyStep step, Sweep& sweep) {
  for (int priority = priorities.last; priority >= priorities.first; --priority) {
    const std::optional<NumberRange> labels = GetPriorityLabelRange(eng, priority);
    if (!labels) continue;
    ForEachAreaPhase(eng, [&](AreaPhase phase) {
      for (int ilab = labels->first; ilab <= labels->last; ++ilab) {
        if (GetLabelStrategyState(eng, ilab) != c_toBeWorked || !IsLabelInPhase(eng, ilab, phase)) continue;
        CheckHalt(eng);
        step(eng, ilab, sweep);
      }
    });
  }
}

void RunSweeps(Eng& eng, NumberRange priorities, StrategyStep step) {
  Sweep sweep;
  for (;; sweep = {.number = sweep.number + 1}) {
    RunSweep(eng, priorities, step, sweep);
    if (sweep.change == SweepChange::None) break;
    if (sweep.change == SweepChange::Grown) ResetLabelStrategyStates(eng);
  }
  if (sweep.number == 1) return;

  SwitchLabelRasterGeometryMode(eng, c_expandedFootprint);
  RepositionLabelsPass(eng, {.mode = MoveCondition::Always});
  SwitchLabelRasterGeometryMode(eng, c_plainFootprint);
}

}  // namespace

void CompressionReductionPass(Eng& eng, NumberRange priorities) {
  if (!AnyForegroundLabel(eng)) return;
  TakeAreaInteriorsOut(eng);
  MarkCompressibleLabels(eng);
  RunSweeps(eng, priorities, TryCompressionReductionStep);
  PutAreaInteriorsBack(eng);
}

void AbbreviationPass(Eng& eng, NumberRange priorities) {
  if (!AnyForegroundLabel(eng)) return;
  TakeAreaInteriorsOut(eng);
  MarkAbbreviableLabels(eng);
  RunSweeps(eng, priorities, TryAbbreviationStep);
  TakeAreaInteriorsOut(eng);
}

}  // namespace pondra

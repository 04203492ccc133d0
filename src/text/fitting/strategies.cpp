/*
 * Builds the list of strategies that make a label fit, and implements those for stacking,
 * compression, reduction and abbreviation. `Apply` makes one step and returns true; once no step
 * is left it returns false, and a strategy that changed the label then largely returns it to where
 * it began. `SaveState` and `RestoreState` enclose a trial, and `ApplyFinal` goes to a strategy's
 * last form, returning true when a further form is worth a try. The values worked on are spread
 * over the label, the engine's `FitScale` and the `FittingState`.
 */
#include "text/fitting/strategies.h"

#include <utility>

#include "engine/records/fit_scale_state.h"
#include "engine/store/label_store.h"
#include "model/labels/raw_label.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/fitting/fit_scale.h"
#include "text/fitting/overrun_strategies.h"
#include "text/fitting/stacked_flag.h"
#include "text/measure/label_dimensions.h"
#include "text/measure/stacking.h"

namespace pondra {
namespace {

// Has two forms, stacked and not, so there is at most one step: `Apply` turns stacking on, and the
// next call turns it off again.
class StackingApply final : public StrategyApply {
 public:
  /// As the first strategy it has nothing to do: the labels start stacked.
  explicit StackingApply(bool isFirst) : m_skip(isFirst) {}

  bool Apply(Eng& eng, int ilab, FittingState&) override {
    if (m_skip) return false;
    RawLabel& label = LabelObject(eng, ilab);
    if (label.stacked) {
      // Stacking ends here, unless a forced break needs it. The result is false in either case,
      // since going back is no step.
      label.stacked = CountLabelSeparatorChars(eng, ilab) > 0;
      return false;
    }
    label.stacked = true;
    // The flag alone does not say where the lines break, so a split is chosen along with it.
    ChooseLabelSplit(eng, ilab);
    return true;
  }

  StrategyKind GetKind() const override { return StrategyKind::Stacking; }

  void SaveState(Eng& eng, int ilab, const FittingState&) override { m_savedStacked = LabelObject(eng, ilab).stacked; }
  void RestoreState(Eng& eng, int ilab, FittingState&) override { LabelObject(eng, ilab).stacked = m_savedStacked; }

  // A forced break can hold the label in the other form, which must not be offered for ever.
  bool ApplyFinal(Eng& eng, int ilab, FittingState& state) override {
    const RawLabel& label = LabelObject(eng, ilab);
    // Compared before `Apply` changes the flag. If the label was saved unstacked, the first call
    // stacks it and returns true; the second finds it away from the saved form and returns false,
    // which ends the alternation.
    const bool wasAsSaved = label.stacked == m_savedStacked;
    Apply(eng, ilab, state);
    return wasAsSaved && label.stacked != m_savedStacked;
  }

 private:
  bool m_skip;
  bool m_savedStacked = false;
};

/// What tells compression and reduction apart.
struct Shrinking {
  StrategyKind kind;
  ShrinkMode mode;
  double FitScale::*percent;  ///< What is recorded before the first step, and given back after the last.
  double FitScale::*reached;  ///< What the steps count down.
  bool LabelStrategyState::*recorded;
};

// These two are template arguments below, so one class body serves both strategies, and the
// members to use are picked at compile time.
constexpr Shrinking c_compression{StrategyKind::Compression, ShrinkMode::Compression, &FitScale::m_widthPercent,
                                  &FitScale::m_aspectPercent, &LabelStrategyState::compressionApplied};
constexpr Shrinking c_reduction{StrategyKind::Reduction, ShrinkMode::Reduction, &FitScale::m_heightPercent,
                                &FitScale::m_reducedTextSize, &LabelStrategyState::reductionApplied};

/// Stands before a `ShrinkingApply` and records the size that it starts from. It never counts as a step.
template <const Shrinking& c_shrinking>
class FirstTimeApply final : public StrategyApply {
 public:
  bool Apply(Eng& eng, int ilab, FittingState&) override {
    LabelStrategyState& label = LabelObject(eng, ilab).strategyState;
    // The flag is set on the first call, so later rounds do not record a size that is already
    // shrunk.
    if (!std::exchange(label.*c_shrinking.recorded, true)) {
      label.firstTimeValues.push_back(eng.fitScale().*c_shrinking.percent);
    }
    return false;
  }

  StrategyKind GetKind() const override { return c_shrinking.kind; }
};

// Compression and reduction share this one stack, so the strategy that recorded last has to take
// its value back first. The list must not be empty; the caller's `recorded` flag vouches for that.
double PopFirstTimeValue(LabelStrategyState& label) {
  const double value = label.firstTimeValues.back();
  label.firstTimeValues.pop_back();
  return value;
}

/// With no step left it gives back its own percentage alone, and does not measure the label.
template <const Shrinking& c_shrinking>
class ShrinkingApply final : public StrategyApply {
 public:
  bool Apply(Eng& eng, int ilab, FittingState&) override {
    // From 100 percent with a limit of 70 and a step of 10, three calls succeed. The fourth fails
    // and gives back the recorded 100.
    if (Step(eng, ilab)) return true;
    LabelStrategyState& label = LabelObject(eng, ilab).strategyState;
    // Clearing the flag lets the next round record its start again, and keeps a second failing
    // call from taking a value that is not its own.
    if (std::exchange(label.*c_shrinking.recorded, false)) {
      eng.fitScale().*c_shrinking.percent = PopFirstTimeValue(label);
    }
    return false;
  }

  StrategyKind GetKind() const override { return c_shrinking.kind; }

  void SaveState(Eng& eng, int, const FittingState&) override { m_saved = eng.fitScale(); }

  void RestoreState(Eng& eng, int ilab, FittingState&) override {
    // The width is listed for both strategies because a step of reduction works it out anew as
    // well. For compression it is the same member as `percent`, and is simply copied twice.
    for (const auto value : {&FitScale::m_widthPercent, c_shrinking.percent, c_shrinking.reached}) {
      eng.fitScale().*value = m_saved.*value;
    }
    // The label's dimensions still belong to the steps just undone until it is measured again.
    MeasureLabel(eng, ilab);
  }

  bool ApplyFinal(Eng& eng, int ilab, FittingState&) override {
    while (Step(eng, ilab)) continue;
    return false;
  }

 private:
  static bool Step(Eng& eng, int ilab) {
    // Reduction drops any compression at its first step: a text 10 high with an aspect of 70 and a
    // step of 1 becomes 90 percent high and 90 percent wide.
    return StepCompressionOrReduction(eng, ilab, ShrinkAction::StepAndDecompress, c_shrinking.mode);
  }

  FitScale m_saved;
};

using FirstTimeCompressionApply = FirstTimeApply<c_compression>;
using CompressionApply = ShrinkingApply<c_compression>;
using FirstTimeReductionApply = FirstTimeApply<c_reduction>;
using ReductionApply = ShrinkingApply<c_reduction>;

// Level 0 is the unabbreviated text. The label's text and `state.level` have to change together,
// so both go through `GoToLevel`.
class AbbreviationApply final : public StrategyApply {
 public:
  bool Apply(Eng& eng, int ilab, FittingState& state) override {
    // With a highest level of 2, the calls lead to 1, to 2 and then back to 0, which returns
    // false.
    const bool hasNext = state.level < HighestLevel(eng, ilab);
    GoToLevel(eng, ilab, hasNext ? state.level + 1 : 0, state);
    return hasNext;
  }

  StrategyKind GetKind() const override { return StrategyKind::Abbreviation; }

  void SaveState(Eng&, int, const FittingState& state) override { m_savedLevel = state.level; }
  // Just the number was saved, so the text is built again from it.
  void RestoreState(Eng& eng, int ilab, FittingState& state) override { GoToLevel(eng, ilab, m_savedLevel, state); }

  bool ApplyFinal(Eng& eng, int ilab, FittingState& state) override {
    // A label without abbreviations is left untouched, both its text and its level.
    if (const int32_t highest = HighestLevel(eng, ilab); highest != 0) GoToLevel(eng, ilab, highest, state);
    return false;
  }

 private:
  static int32_t HighestLevel(Eng& eng, int ilab) {
    // More than a query: the levels are kept in the engine, not in the label, so this label's
    // words are rebuilt before the levels are read.
    RebuildLabelWords(eng, ilab);
    return eng.abbreviation().g_abbLevels.Highest();
  }

  static void GoToLevel(Eng& eng, int ilab, int32_t level, FittingState& state) {
    state.level = level;
    if (level == 0) {
      ResetLabelText(eng, ilab);
    } else {
      RebuildLabelAbbreviation(eng, ilab, level);
    }
  }

  int32_t m_savedLevel = 0;
};

// The comma fold appends in the order of the arguments, which the pairs for compression and
// reduction depend on.
template <class... Strategies>
void Append(StrategyList& list) {
  (list.steps.push_back(MakeCounted<Strategies>()), ...);
}

}  // namespace

void AppendStrategies(StrategyList& list, StrategyKind kind, PondraEngine::PlacementType type) {
  switch (kind) {
    case StrategyKind::Stacking:
      // Whether the list is empty is read before the new strategy joins it, so stacking is skipped
      // just when it opens the list.
      return list.steps.push_back(MakeCounted<StackingApply>(list.steps.empty()));
    case StrategyKind::Overrun:
      return type == PondraEngine::PlacementType::Line ? Append<OverrunLineApply>(list)
                                                       : Append<OverrunAreaApply>(list);
    case StrategyKind::Compression:
      // The recorder has to stand before the strategy that shrinks, or the first step would change
      // the percentage before it is saved.
      return Append<FirstTimeCompressionApply, CompressionApply>(list);
    case StrategyKind::Reduction:
      return Append<FirstTimeReductionApply, ReductionApply>(list);
    case StrategyKind::Abbreviation:
      return Append<AbbreviationApply>(list);
  }
}

}  // namespace pondra

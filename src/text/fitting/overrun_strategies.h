#pragma once

#include "text/fitting/strategies.h"

// Lets a label run over its feature. The label itself does not change: the generators read the `FittingState`. A
// `maxOverrun` that is not positive allows no overrun.

namespace pondra {

/// For the labels of lines: one step, which is never undone.
class OverrunLineApply final : public StrategyApply {
 public:
  bool Apply(Eng& eng, int ilab, FittingState& state) override;
  StrategyKind GetKind() const override { return StrategyKind::Overrun; }
  void SaveState(Eng& eng, int ilab, const FittingState& state) override;
  void RestoreState(Eng& eng, int ilab, FittingState& state) override;
  bool ApplyFinal(Eng& eng, int ilab, FittingState& state) override;

 private:
  OverrunStage m_savedStage = OverrunStage::None;
};

/// For all other labels: the shift, the first stage and the second, as far as the alignment and the class allow them.
/// Each counts as two steps, one with the class's `maxOverrun` raised and one with it as it was.
class OverrunAreaApply final : public StrategyApply {
 public:
  bool Apply(Eng& eng, int ilab, FittingState& state) override;
  StrategyKind GetKind() const override { return StrategyKind::Overrun; }
  void SaveState(Eng& eng, int ilab, const FittingState& state) override;
  void RestoreState(Eng& eng, int ilab, FittingState& state) override;
  bool ApplyFinal(Eng& eng, int ilab, FittingState& state) override;

 private:
  FittingState m_savedState;
  double m_savedMaxOverrun = 0.0;
  bool m_savedRaised = false;
};

}  // namespace pondra

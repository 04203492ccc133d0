#pragma once

#include <cstdint>

#include "text/fitting/strategy_list.h"

namespace pondra {

class Eng;

/// How far a label may run over its feature. Lines know only the first stage; each generator says what they mean to it.
enum class OverrunStage : int8_t { None = 0, First = 1, Second = 2 };

/// What the strategies have reached with the label whose positions are being generated. The driver owns it, starts it
/// afresh for each label, and hands it to the generator.
struct FittingState {
  int32_t level = 0;  ///< Of abbreviation; 0 is the full text.
  OverrunStage overrunStage = OverrunStage::None;
  bool shift = false;  ///< An area's label may overrun it on one side.

  friend bool operator==(const FittingState&, const FittingState&) = default;
};

/// One way of making a label fit, step by step. All labels of a class share the object, so it keeps nothing of a label
/// but from `SaveState` to `RestoreState`.
class StrategyApply {
 public:
  virtual ~StrategyApply() = default;

  /// Takes the next step. With none left it answers false, and most strategies undo theirs, so that they start again
  /// after each step of a later one.
  virtual bool Apply(Eng& eng, int ilab, FittingState& state) = 0;

  virtual StrategyKind GetKind() const = 0;

  /// Keep and put back all that `ApplyFinal` changes.
  virtual void SaveState(Eng& /*eng*/, int /*ilab*/, const FittingState& /*state*/) {}
  virtual void RestoreState(Eng& /*eng*/, int /*ilab*/, FittingState& /*state*/) {}

  /// Goes as far as the strategy can, to find out whether the label can fit at all. True when it has another such form
  /// to offer, on the next call.
  virtual bool ApplyFinal(Eng& /*eng*/, int /*ilab*/, FittingState& /*state*/) { return false; }
};

/// Appends what makes up one kind of strategy for labels of placement type `type`.
void AppendStrategies(StrategyList& list, StrategyKind kind, PondraEngine::PlacementType type);

}  // namespace pondra

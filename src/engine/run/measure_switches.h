#pragma once

#include <array>
#include <span>

#include "engine/eng.h"
#include "engine/run/run_state.h"
#include "engine/run/working_state.h"

namespace pondra {

/// What only the making of a street label's positions needs.
inline constexpr std::array c_streetMeasures = {&StageSwitches::wordSpacing, &StageSwitches::clearance,
                                                &StageSwitches::fitLimits};
inline constexpr std::array c_offsetMeasures = {&StageSwitches::offsets};

/// Spares `SelectCurrentLabel` the measures that moving a label does not need, for the length of a scope.
class [[nodiscard]] MeasuresSwitchedOff {
 public:
  using Switches = std::span<bool StageSwitches::*const>;

  MeasuresSwitchedOff(Eng& eng, Switches switches) : m_eng(eng), m_switches(switches) { Set(false); }
  MeasuresSwitchedOff(const MeasuresSwitchedOff&) = delete;
  ~MeasuresSwitchedOff() {
    Set(true);
    ForgetMeasuredLabel(m_eng);  // It may have been loaded without them.
  }

 private:
  void Set(bool on) {
    for (const auto measure : m_switches) m_eng.runState().m_stageSwitches.*measure = on;
  }

  Eng& m_eng;
  Switches m_switches;
};

}  // namespace pondra

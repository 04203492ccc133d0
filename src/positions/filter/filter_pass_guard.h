#pragma once

#include "engine/run/change_tracking.h"

namespace pondra {

/// The scope of one pass of the overlap filter. It starts the count of position changes from 0, and tracks the pass's
/// changes in `slot`.
class [[nodiscard]] FilterPassGuard {
 public:
  /// `*done`, if given, is cleared now, and set at the end when the slot is positive and no label has moved.
  FilterPassGuard(Eng& eng, int slot, PassTracking tracking = PassTracking::Off, bool* done = nullptr);
  ~FilterPassGuard();
  FilterPassGuard(const FilterPassGuard&) = delete;
  FilterPassGuard& operator=(const FilterPassGuard&) = delete;

 private:
  Eng& m_eng;
  int m_slot;
  PassTracking m_tracking;
  bool* m_done;
};

}  // namespace pondra

#pragma once

#include "engine/store/position_accessors.h"

namespace pondra {

/// A trial position while it is being made. It is the last of its label's list, and is dropped again at the end of its
/// scope unless it is kept.
class ScopedCandidate {
 public:
  /// Appends it, in the label's current size.
  ScopedCandidate(Eng& eng, int ilab, const PositionIds& ids);
  ~ScopedCandidate();
  ScopedCandidate(const ScopedCandidate&) = delete;
  ScopedCandidate& operator=(const ScopedCandidate&) = delete;

  int ipos() const { return m_ipos; }
  TrialPosition& position() const { return m_position; }

  void Keep() { m_isKept = true; }

 protected:
  Eng& m_eng;
  RawLabel& m_label;
  TrialPosition& m_position;
  int m_ilab;
  int m_ipos;

 private:
  bool m_isKept = false;
};

}  // namespace pondra

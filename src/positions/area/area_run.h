#pragma once

#include <memory>

#include "positions/common/strategy_fallback.h"
#include "text/measure/box_extents.h"

// What the run routines of all area placement methods have in common. A run generates positions, and changes the label
// by its fitting strategies until it has some.

namespace pondra {

/// The generator of one label, with what its fitting strategies have reached.
class AreaRun {
 public:
  /// Starts the label's compression and reduction from its present size, and sets up its stacked flag.
  AreaRun(Eng& eng, int ilab, OutlineCase boxCase = OutlineCase::CharacterBoxes);

  /// Appends positions for the label as it is now, and returns how many it has then.
  int Generate() { return m_generator->Generate(); }

  /// `ApplyTrialPositionFallback`, which may drop the label's positions.
  FallbackResult ChangeLabel() { return ApplyTrialPositionFallback(m_eng, m_ilab, m_state, m_record); }

  const FittingState& state() const { return m_state; }

 private:
  Eng& m_eng;
  int m_ilab;
  FittingState m_state;
  std::unique_ptr<TrialPositionGeneration> m_generator;
  GenerationRecord m_record;
};

/// Prepares area `iftr` as it lies, builds its local grid and keeps that as the first snapshot. The second is void.
void BuildUnturnedAreaGrid(Eng& eng, int iftr);

/// Forgets by how much the label was too large, the prepared areas and the second snapshot.
void EndAreaRun(Eng& eng);

/// Replaces the label's positions by those around its area, which from then on counts as one labelled like a point.
/// Records them, whatever was recorded before.
void PlaceLabelOutsideArea(Eng& eng, int ilab, bool& recorded);

}  // namespace pondra

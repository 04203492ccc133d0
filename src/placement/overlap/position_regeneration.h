#pragma once

#include "engine/records/generation_state.h"
#include "model/positions/position_list.h"
#include "positions/filter/filter_chain.h"

namespace pondra {

/// Gives a label new trial positions on approval, and holds on to those that it had. The label must be out of the label
/// raster from the start until the matter is settled.
class PositionTrial {
 public:
  PositionTrial(Eng& eng, int ilab);

  /// Replaces the label's positions by those for its present text, size and offset, without any fitting strategy, and
  /// filters them. False when none of them is valid.
  [[nodiscard]] bool Regenerate(RegenerationMode mode, PointRegeneration regeneration);

  /// Gives the label its former positions back, and its former choice among them.
  void Undo();

 private:
  Eng& m_eng;
  int m_ilab;
  int m_formerChoice;
  int32_t m_formerValidCount;
  SavedPositions m_formerPositions;
};

}  // namespace pondra

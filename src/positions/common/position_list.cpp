/*
 * Owns a label's trial positions and keeps the engine's count of used ones in step: a change in
 * the list's size goes to `AddUsedTrialPositions` as a difference.
 */
#include "positions/common/position_list.h"

#include <utility>

#include "engine/run/position_budget.h"
#include "positions/common/trial_position.h"

namespace pondra {

TrialPositionOwner::~TrialPositionOwner() {
  if (HasPositions()) ClearTrialPositions();
}

TrialPosition& TrialPositionOwner::AddTrialPosition() {
  m_positions.push_back(MakeCounted<TrialPosition>());
  AddUsedTrialPositions(engine(), 1);
  return *m_positions.back();
}

void TrialPositionOwner::PopTrialPosition() {
  if (!HasPositions()) return;
  m_positions.pop_back();
  AddUsedTrialPositions(engine(), -1);
}

void TrialPositionOwner::ClearTrialPositions() {
  AddUsedTrialPositions(engine(), -PositionCount());
  // Assigning a new vector gives up the storage too, which `clear` would keep.
  m_positions = std::vector<TrialPositionHandle>();
  TrlPsnsBnds = {};
}

void TrialPositionOwner::RemoveMarkedPositions(std::span<const uint8_t> marks) {
  size_t kept = 0;
  for (size_t index = 0; index < m_positions.size(); ++index) {
    const bool marked = index < marks.size() && marks[index] != 0;
    // Unmarked positions move forward in their old order: marks 0, 1, 0 on A, B, C give A, C, B,
    // of which two are kept.
    if (!marked) std::swap(m_positions[kept++], m_positions[index]);
  }
  KeepFirstPositions(static_cast<int>(kept));
}

void TrialPositionOwner::RestorePositions(SavedPositions saved) {
  AddUsedTrialPositions(engine(), static_cast<int>(saved.positions.size()) - PositionCount());
  m_positions = std::move(saved.positions);
  TrlPsnsBnds = saved.bounds;
}

// `count` must lie between 0 and the present count, as a larger one would append empty handles.
void TrialPositionOwner::KeepFirstPositions(int count) {
  AddUsedTrialPositions(engine(), count - PositionCount());
  m_positions.resize(static_cast<size_t>(count));
  m_positions.shrink_to_fit();
}

}  // namespace pondra

#include "model/positions/position_list.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/eng.h"
#include "engine/run/position_budget.h"
#include "engine/run/run_state.h"
#include "model/positions/trial_position.h"

namespace pondra {
namespace {

/// Enough for the labels that one search lays again and again, and little memory.
constexpr size_t c_maxSpareRecords = 4096;

/// What a spare record is set back to. Copying it over one costs less than building a new record to move there.
const TrialPosition c_newRecord{};

/// A record with the defaults of a new position.
TrialPositionHandle TakeRecord(Eng& eng) {
  std::vector<TrialPositionHandle>& spares = eng.positionBudget().m_spareRecords;
  if (spares.empty() || IsPlainRun(eng)) return MakeCounted<TrialPosition>();
  TrialPositionHandle record = std::move(spares.back());
  spares.pop_back();
  return record;
}

/// Empties the handle of a position that its list lets go. Its record is kept as a spare unless a copy of the handle,
/// such as a saved list, still holds it.
void LetGo(Eng& eng, TrialPositionHandle& handle) {
  std::vector<TrialPositionHandle>& spares = eng.positionBudget().m_spareRecords;
  if (handle && handle.use_count() == 1 && spares.size() < c_maxSpareRecords && !IsPlainRun(eng)) {
    *handle = c_newRecord;
    spares.push_back(std::move(handle));
  }
  handle.reset();
}

}  // namespace

TrialPositionOwner::~TrialPositionOwner() {
  if (HasPositions()) ClearTrialPositions();
}

TrialPosition& TrialPositionOwner::AddTrialPosition() {
  m_positions.push_back(TakeRecord(engine()));
  AddUsedTrialPositions(engine(), 1);
  return *m_positions.back();
}

void TrialPositionOwner::PopTrialPosition() {
  if (!HasPositions()) return;
  LetGo(engine(), m_positions.back());
  m_positions.pop_back();
  AddUsedTrialPositions(engine(), -1);
}

void TrialPositionOwner::ClearTrialPositions() {
  AddUsedTrialPositions(engine(), -PositionCount());
  for (TrialPositionHandle& position : m_positions) LetGo(engine(), position);
  m_positions = std::vector<TrialPositionHandle>();
  TrlPsnsBnds = {};
}

void TrialPositionOwner::RemoveMarkedPositions(std::span<const uint8_t> marks) {
  size_t kept = 0;
  for (size_t index = 0; index < m_positions.size(); ++index) {
    const bool marked = index < marks.size() && marks[index] != 0;
    if (!marked) std::swap(m_positions[kept++], m_positions[index]);
  }
  KeepFirstPositions(static_cast<int>(kept));
}

void TrialPositionOwner::RestorePositions(SavedPositions saved) {
  AddUsedTrialPositions(engine(), static_cast<int>(saved.positions.size()) - PositionCount());
  m_positions = std::move(saved.positions);
  TrlPsnsBnds = saved.bounds;
}

void TrialPositionOwner::KeepFirstPositions(int count) {
  AddUsedTrialPositions(engine(), count - PositionCount());
  for (size_t index = static_cast<size_t>(count); index < m_positions.size(); ++index) {
    LetGo(engine(), m_positions[index]);
  }
  m_positions.resize(static_cast<size_t>(count));
  m_positions.shrink_to_fit();
}

}  // namespace pondra

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "geometry/envelope.h"
#include "support/counted_ptr.h"

namespace pondra {

class Eng;
struct TrialPosition;

/// Positions are held by handle, so a reference to one stays good while its list grows or is reordered.
using TrialPositionHandle = CountedPtr<TrialPosition>;

/// A label's list as it was at one moment. It shares the records with the list, and does not count towards the budget.
struct SavedPositions {
  std::vector<TrialPositionHandle> positions;
  Envelope bounds;  ///< Their `TrlPsnsBnds`.
};

/// The trial positions of one label, numbered from 1 in list order. Every change of their number is mirrored in the
/// engine's `m_numTrlPsnsUsed`, from which the position budget is shared out. The engine must outlive the list.
class TrialPositionOwner {
 public:
  explicit TrialPositionOwner(Eng& eng) : m_engine(&eng) {}
  TrialPositionOwner(const TrialPositionOwner&) = delete;
  TrialPositionOwner& operator=(const TrialPositionOwner&) = delete;
  ~TrialPositionOwner();

  Eng& engine() const { return *m_engine; }

  bool HasPositions() const { return !m_positions.empty(); }
  int PositionCount() const { return static_cast<int>(m_positions.size()); }

  /// Position `ipos`, 1 to `PositionCount()`.
  TrialPosition& Position(int ipos) const { return *m_positions[static_cast<size_t>(ipos - 1)]; }

  /// All of them, for walking or reordering.
  std::span<TrialPositionHandle> Positions() { return m_positions; }
  std::span<const TrialPositionHandle> Positions() const { return m_positions; }

  /// Appends a position with its defaults. Generators call `AppendLabelTrialPosition`, which also equips it.
  TrialPosition& AddTrialPosition();

  /// Drops the last position, a candidate that has proved useless. Does nothing to an empty list.
  void PopTrialPosition();

  /// The same for a generator that counts its candidates.
  void PopTrialPosition(int& counter) {
    PopTrialPosition();
    --counter;
  }

  /// Drops every position, frees the storage and empties `TrlPsnsBnds`.
  void ClearTrialPositions();

  /// Drops all but the first `count` positions, 0 to `PositionCount()`, and gives back their storage.
  void KeepFirstPositions(int count);

  /// Drops the positions whose mark is not 0, the first mark being that of position 1. Those past the last mark stay.
  /// The rest keep their order, and spare storage is given back.
  void RemoveMarkedPositions(std::span<const uint8_t> marks);

  /// Keeps the list while other positions are tried, and puts it back in their place.
  SavedPositions SavePositions() const { return {m_positions, TrlPsnsBnds}; }
  void RestorePositions(SavedPositions saved);

  /// The box around the stored bounds of all positions. It counts as empty while it has no width.
  Envelope TrlPsnsBnds;

 protected:
  /// Passes an empty list, or one whose positions are counted there, to another engine.
  void SetEngine(Eng& eng) { m_engine = &eng; }

 private:
  Eng* m_engine;
  std::vector<TrialPositionHandle> m_positions;
};

}  // namespace pondra

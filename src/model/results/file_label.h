#pragma once

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <memory>

#include "model/api/callbacks.h"
#include "model/results/placed_label.h"

namespace pondra {

/// A result as the engine keeps it until the next run. Hosts get copies, which they may change.
class FileLabel final : public PlacedLabel {
 public:
  explicit FileLabel(const pondra::PlacedLabel& source);
};

/// One of the engine's two lists of results, with a cursor for the host. Labels stay where they are until it is
/// cleared.
class FileLabelList {
 public:
  /// Every label of the list gets this status, and this kind unless it is None.
  FileLabelList(ResultKind kind, ResultStatus status) : m_resultKind(kind), m_resultStatus(status) {}

  int32_t count() const { return static_cast<int32_t>(m_labels.size()); }

  /// For reading without moving the cursor. `index` counts from 0.
  FileLabel& At(int index) { return m_labels[index]; }
  auto begin() { return m_labels.begin(); }
  auto end() { return m_labels.end(); }

  void ResetCursor() { m_cursor = 0; }

  /// A copy of the label at the cursor, which moves on; null at the end.
  std::unique_ptr<PlacedLabel> NextCopy();

  /// Appends a copy of `source`.
  friend void AddFileLabel(FileLabelList& list, const PlacedLabel& source);
  friend void ClearFileLabels(FileLabelList& list);

 private:
  std::deque<FileLabel> m_labels;
  int32_t m_cursor = 0;
  ResultKind m_resultKind;
  ResultStatus m_resultStatus;
};

/// Writes `DumpLabel` of each label after a line break, and a line break at the end.
std::ostream& DumpFileLabels(FileLabelList& list, std::ostream& out);

/// Draws the character boxes, bounding boxes and leader lines that the debug settings ask for.
void DrawPlacedLabelDebug(FileLabelList& list, PondraEngine::DebugDrawDisplay& display);

}  // namespace pondra

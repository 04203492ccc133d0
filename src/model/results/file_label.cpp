/*
 * Keeps the results of a run in a list and serves them to the host, the dump and the debug
 * display. Adding copies a label in and stamps it with the list's kind and status; reading through
 * the cursor copies it out again, so changes by the host leave the stored label alone.
 */
#include "model/results/file_label.h"

#include <ostream>

#include "model/results/label_drawing.h"
#include "model/results/label_dump.h"
#include "support/settings.h"

namespace pondra {

FileLabel::FileLabel(const pondra::PlacedLabel& source) : pondra::PlacedLabel(source.engine()) { AssignFrom(source); }

std::unique_ptr<PlacedLabel> FileLabelList::NextCopy() {
  // With two labels the third call gives null, and so do later ones until the cursor is reset or a
  // label is added.
  if (m_cursor >= count()) return nullptr;
  const FileLabel& stored = At(m_cursor++);
  auto copy = std::make_unique<PlacedLabel>(stored.engine());
  copy->AssignFrom(stored);
  return copy;
}

void AddFileLabel(FileLabelList& list, const PlacedLabel& source) {
  LabelResult& result = list.m_labels.emplace_back(source).result;
  if (list.m_resultKind != ResultKind::None) result.m_resultKind = list.m_resultKind;
  result.m_resultStatus = list.m_resultStatus;
}

void ClearFileLabels(FileLabelList& list) {
  list.m_labels.clear();
  // A cursor left at 3 would skip the first three labels of the next run.
  list.ResetCursor();
}

std::ostream& DumpFileLabels(FileLabelList& list, std::ostream& out) {
  for (FileLabel& label : list) DumpLabel(out << '\n', label);
  return out << '\n';
}

void DrawPlacedLabelDebug(FileLabelList& list, PondraEngine::DebugDrawDisplay& display) {
  const bool characterBoxes = ReadRegBool(DebugSettingsKey(), u"DrawCharacterBoxes");
  const bool boundingBoxes = ReadRegBool(DebugSettingsKey(), u"DrawBoundingBoxes");
  const bool leaderLines = ReadRegBool(DebugSettingsKey(), u"DrawLeaderLines");
  for (FileLabel& label : list) {
    if (characterBoxes) DrawCharacterBoxes(label, display);
    if (boundingBoxes) DrawBoundingBox(label, display);
    if (leaderLines) DrawLeaderLines(label, display);
  }
}

}  // namespace pondra

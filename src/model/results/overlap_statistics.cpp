/*
 * Measures how much the labels of a finished list collide, within a label and between labels, as
 * shares of the list. Boxes of non-blank characters are compared in pairs. Between labels, records
 * built once and sorted by left edge let a scan to the right stop early, and an envelope test
 * comes before the comparison of boxes.
 */
#include "model/results/overlap_statistics.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "model/results/file_label.h"
#include "model/style/placement_properties.h"
#include "support/log.h"
#include "support/text16.h"

namespace pondra {
namespace {

/// Neighbours on a bend always overlap a little; only an overlap of their middles spoils the text.
constexpr double c_characterCoreScale = 0.6;

struct LabelOverlapRecord {
  Envelope envelope;
  std::string text;
  std::vector<Quad> boxes;
};

std::vector<Quad> BoxesWithoutBlanks(const PlacedLabel& label) {
  std::vector<Quad> boxes;
  for (int index = 0; index < label.GetCharacterCount(); ++index) {
    const Quad& box = label.boxes[index];
    // Rebuilt from three corners, so the shape tested is a parallelogram whatever corner 3 holds.
    if (!label.IsBlankAt(index)) boxes.push_back(MakeParallelogram(box[0], box[1], box[2]));
  }
  return boxes;
}

bool OverlapsAny(const Quad& box, std::span<const Quad> others) {
  return std::ranges::any_of(others, [&](const Quad& other) { return QuadsOverlap(box, other); });
}

bool OverlapsItself(const PlacedLabel& label) {
  std::vector<Quad> cores;
  // A copy, since it is shrunk. Boxes 10 wide with centres 7 apart overlap by 3, but their cores
  // are 6 wide and stay apart.
  for (Quad core : BoxesWithoutBlanks(label)) {
    ScaleQuad(core, c_characterCoreScale);
    if (OverlapsAny(core, cores)) return true;
    cores.push_back(core);
  }
  return false;
}

LabelOverlapRecord BuildLabelOverlapRecord(PlacedLabel& label) {
  // The envelope also covers the box behind the label while the quads hold characters only, so
  // overlapping backgrounds alone do not count.
  return {label.GetBoundingBox(), WideToAscii(label.GetPlacedText()), BoxesWithoutBlanks(label)};
}

bool LabelsOverlap(const LabelOverlapRecord& a, const LabelOverlapRecord& b) {
  return EnvelopesOverlapInclusive(a.envelope, b.envelope) &&
         std::ranges::any_of(a.boxes, [&](const Quad& box) { return OverlapsAny(box, b.boxes); });
}

/// Logs every overlap of `record` with one of `later`, which are sorted by their left edges; false when there is none.
bool LogOverlaps(const LabelOverlapRecord& record, std::span<const LabelOverlapRecord> later) {
  bool found = false;
  for (const LabelOverlapRecord& other : later) {
    // With a right edge at 50, a label starting at 50 is still compared, as the envelope test is
    // inclusive; one starting at 51 ends the scan, since those after it start no farther left.
    if (other.envelope.xmin > record.envelope.xmax) break;
    if (!LabelsOverlap(record, other)) continue;
    LogLine(LogCategory::DebugLabelOverlap, record.text, "\t~\t", other.text);
    found = true;
  }
  return found;
}

double ShareOfList(int count, const FileLabelList& labels) {
  // The divisor is the whole list, including labels left out of the comparison.
  return labels.count() == 0 ? 0.0 : static_cast<double>(count) / labels.count();
}

}  // namespace

double CountOverlappingCharacters(FileLabelList& labels) {
  int count = 0;
  for (const FileLabel& label : labels) {
    if (!OverlapsItself(label)) continue;
    LogLine(LogCategory::DebugSelfOverlap, label.GetPlacedText());
    ++count;
  }
  return ShareOfList(count, labels);
}

double CountOverlappingLabels(FileLabelList& labels) {
  std::vector<LabelOverlapRecord> records;
  for (FileLabel& label : labels) {
    if (!label.properties()->background) records.push_back(BuildLabelOverlapRecord(label));
  }
  std::ranges::stable_sort(records, {}, [](const LabelOverlapRecord& record) { return record.envelope.xmin; });

  int count = 0;
  for (size_t index = 0; index < records.size(); ++index) {
    // The count goes to the label farther left, once however many it hits: among four labels, A
    // over both B and C, which lie apart, gives 0.25.
    if (LogOverlaps(records[index], std::span(records).subspan(index + 1))) ++count;
  }
  return ShareOfList(count, labels);
}

}  // namespace pondra

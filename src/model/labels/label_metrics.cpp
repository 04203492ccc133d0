/*
 * Turns a host's measures of a text into values for font size 1 and normal width, which a label
 * then scales to its own font. Character values are scaled once, on construction, while line
 * values follow the map transform. MarkedRuns finds the runs in the text, and ReverseRunsOnce
 * takes them to turn the measures round.
 */
#include "model/labels/label_metrics.h"

#include <algorithm>

#include "geometry/map_transform.h"

namespace pondra {

using PondraEngine::MeasuredText;

LabelMetrics::LabelMetrics(const MeasuredText& measured)
    : m_lines(measured.lines), m_runMarks(measured.runMarks), m_hasClusters(measured.hasClusters) {
  const bool scalable = measured.size > 0.0 && measured.widthPercent * measured.size > 0.0;
  if (!scalable) return;

  // A width of 6 measured at size 12 and 50 percent becomes 6 * 100 / (50 * 12) = 1.
  const double widthScale = 100.0 / (measured.widthPercent * measured.size);
  const double heightScale = 1.0 / measured.size;
  m_characters.reserve(measured.characters.size());
  for (const auto& [width, ascent, descent] : measured.characters) {
    m_characters.push_back(CharacterMetrics{width * widthScale, ascent * heightScale, 0.0 - descent * heightScale});
  }
}

void LabelMetrics::Transform(const MapTransform& transform) {
  for (Line& line : m_lines) {
    line = {transform.MapLength(line.hostValue), transform.MapLength(line.height), transform.MapLength(line.gapBelow)};
  }
}

std::optional<CharacterMetrics> LabelMetrics::Character(int index) const {
  // A negative index becomes a huge unsigned one and so yields nothing.
  const auto at = static_cast<size_t>(index);
  return at < m_characters.size() ? m_characters[at] : std::nullopt;
}

std::vector<LabelMetrics::MarkedRun> LabelMetrics::MarkedRuns(int textLength) const {
  std::vector<MarkedRun> runs;
  for (int index = 0; index < textLength; ++index) {
    const uint8_t mark = index < std::ssize(m_runMarks) ? m_runMarks[index] : 0;
    if (mark == MeasuredText::c_runStart) {
      runs.push_back({.characters = {index, index}});
    } else if (!runs.empty() && !runs.back().closed) {
      runs.back().characters.last = index;
      runs.back().closed = mark == MeasuredText::c_runEnd;
    }
  }
  return runs;
}

void LabelMetrics::ReverseRunsOnce(std::span<const MarkedRun> runs) {
  if (m_runsReversed) return;
  m_runsReversed = true;
  for (const auto& [characters, closed] : runs) {
    if (!closed) continue;
    const int end = characters.last + 1;
    // Unmeasured characters take part as empty entries: with four measured, reversing a run from 2
    // to 5 moves entries 2 and 3 to 5 and 4, and leaves 2 and 3 empty.
    if (end > std::ssize(m_characters)) m_characters.resize(end);
    std::reverse(m_characters.begin() + characters.first, m_characters.begin() + end);
  }
}

}  // namespace pondra

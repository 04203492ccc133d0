// How a label's text is prepared for its class.

#include <algorithm>

#include "engine/eng.h"
#include "engine/engine_options.h"
#include "model/labels/label_metrics.h"
#include "model/labels/raw_label.h"
#include "model/style/font.h"
#include "model/style/placement_properties.h"
#include "text/abbreviation/word_abbreviation.h"

namespace pondra {
namespace {

/// Whether a character of the text as given takes no room of its own, as a combining mark does.
bool AttachesToPrevious(const RawLabel& label, int index) {
  const char16_t character = label.OriginalText()[index];
  if (character == u'\t' || label.properties()->GetSeparatorType(character) != PondraEngine::SeparatorType::None) {
    return false;
  }
  const auto measured = label.GetLabelMetrics()->Character(index);
  return (measured ? *measured : label.font()->MeasureCharacter(character)).width == 0.0;
}

}  // namespace

void RawLabel::PrepareText() {
  clusters.clear();
  if (HasCharacterMetrics()) {
    ReverseRightToLeftRuns();
    BuildCharacterClusters();
  } else {
    BuildAbbreviationVariants();
  }
}

void RawLabel::BuildAbbreviationVariants() {
  const bool hasEndings = !GetFormatted() && properties()->dictionaryIndex != c_noDictionary;
  m_given.displayText = hasEndings ? AbbreviateForLabelClass(engine(), *properties(), m_given.text) : m_given.text;
}

// A mirrored map is labelled as its mirror image, which turns every text round. The marked runs must not turn, so they
// are turned beforehand, and kept on one line.
void RawLabel::ReverseRightToLeftRuns() {
  if (!engine().options().m_mirrored || m_given.runsReversed || m_given.text.empty()) return;
  m_given.runsReversed = true;

  const auto runs = m_given.metrics->MarkedRuns(static_cast<int>(m_given.text.size()));
  for (const auto& [characters, closed] : runs) {
    const auto begin = m_given.text.begin() + characters.first;
    const auto end = m_given.text.begin() + characters.last + 1;
    std::replace(begin + 1, closed ? end - 1 : end, u' ', c_runSpace);
    if (closed) std::reverse(begin, end);
  }
  m_given.metrics->ReverseRunsOnce(runs);
}

void RawLabel::BuildCharacterClusters() {
  m_given.displayText.clear();
  for (int index = 0; index < std::ssize(m_given.text); ++index) {
    if (!clusters.empty() && AttachesToPrevious(*this, index)) {
      clusters.back().attached.push_back(index);
    } else {
      clusters.push_back({index, {}});
      m_given.displayText.push_back(m_given.text[index]);
    }
  }
}

}  // namespace pondra

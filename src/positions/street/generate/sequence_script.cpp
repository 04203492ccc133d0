/*
 * Keeps the search order as a text of one-character tokens and expands it, for one label, into the
 * table of step entries that the step search runs through in turn. The script has to be loaded and
 * the step table's maxima set before it is interpreted, since a step whose maximum is below 1
 * yields no entry. Script, step table and entries all live in the engine's street step state.
 */
#include "positions/street/generate/sequence_script.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/eng.h"
#include "engine/records/street_step_state.h"
#include "text/abbreviation/abbreviation_state.h"

namespace pondra {
namespace {

constexpr size_t c_maxTokens = 398;
constexpr size_t c_maxEntries = 200;

/// More levels back than any text has.
constexpr int32_t c_backToFullText = -200;

/// The step that the first character of `tokens` names, when the label can take it.
std::optional<StreetStep> OfferedStep(const StreetStepTable& table, std::string_view tokens) {
  if (tokens.empty() || tokens.front() < '1' || tokens.front() > '8') return std::nullopt;
  const auto step = static_cast<StreetStep>(tokens.front() - '0');
  return table[step].maximum >= 1 ? std::optional(step) : std::nullopt;
}

void AppendAbbreviationLevels(Eng& eng, int ilab, int32_t mode) {
  if (ilab >= 1) RebuildLabelWords(eng, ilab);
  std::vector<SequenceEntry>& entries = eng.streetSteps().g_sequenceTable;
  // Tests the size itself because one token can add many entries: a dictionary of 3 levels gives
  // three entries of one step each.
  for (int level = 0; level < eng.abbreviation().g_abbLevels.dictionary && entries.size() < c_maxEntries; ++level) {
    entries.push_back({StreetStep::Abbreviation, 1, mode});
  }
}

/// Appends the entries of the token at the front of `tokens`.
void AppendEntries(Eng& eng, int ilab, std::string_view tokens, int32_t mode) {
  const StreetStepTable& table = eng.streetSteps().table;
  std::vector<SequenceEntry>& entries = eng.streetSteps().g_sequenceTable;
  const int32_t maxAbbreviation = table[StreetStep::Abbreviation].maximum;

  switch (tokens.front()) {
    case '0':
      entries.push_back({.mode = mode});
      break;
    case 'b':
      // Only the lowering is added here; the caller moves on by one character, so "b3" gives an
      // entry of -1 for step 3 and then one of +1.
      if (const auto step = OfferedStep(table, tokens.substr(1))) entries.push_back({*step, -1});
      break;
    case 'o':
      if (maxAbbreviation != 0) AppendAbbreviationLevels(eng, ilab, mode);
      break;
    case 'p':
      if (maxAbbreviation >= 1) entries.push_back({StreetStep::Abbreviation, c_backToFullText});
      break;
    default:
      if (const auto step = OfferedStep(table, tokens)) {
        // Steps past FreeEnds get mode 0, whatever mode letter came before.
        entries.push_back({*step, 1, *step <= StreetStep::FreeEnds ? mode : 0});
      }
  }
}

}  // namespace

void LoadPositionSequenceScript(Eng& eng) {
  std::string& buffer = eng.streetSteps().g_sequenceScript;
  buffer.assign(c_sequenceScriptLength, ' ');
  // Overwrites as many blanks as it inserts, so the length stays 400.
  buffer.replace(0, c_positionSequenceScript.size(), c_positionSequenceScript);
}

int InterpretPositionSequence(Eng& eng, int ilab) {
  StreetSteps& steps = eng.streetSteps();
  steps.g_sequenceTable.clear();

  const std::string_view script = steps.g_sequenceScript;
  const size_t numTokens = std::min(script.size(), c_maxTokens);
  int32_t mode = 0;
  for (size_t index = 0; index < numTokens && steps.g_sequenceTable.size() < c_maxEntries; ++index) {
    if (script[index] >= 'u' && script[index] <= 'y') {
      // The mode holds until the next such letter: 'w' gives 2.
      mode = script[index] - 'u';
    } else {
      AppendEntries(eng, ilab, script.substr(index), mode);
    }
  }
  return static_cast<int>(steps.g_sequenceTable.size());
}

}  // namespace pondra

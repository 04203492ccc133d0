/*
 * Exchanges the characters of a label's slot in `LabelCharArray` for one of its shorter forms, and
 * puts the full text back. The full text stays in the saved cells that `ScanTextEndMarkers` finds,
 * so going back needs nothing from the slot itself. `AbbreviationState` notes one label, level and
 * hyphenation for the whole engine, and a request that matches the note returns early; code that
 * writes a text must therefore bring the note up to date. At the end of a run of placements,
 * `ApplyPositionAbbreviations` turns chosen forms into the labels' own texts.
 */
#include "text/abbreviation/abbreviation_state.h"

#include <algorithm>
#include <string_view>

#include "engine/store/chosen_position.h"
#include "engine/store/label_char_array.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "text/abbreviation/abbreviation_room.h"
#include "text/measure/characters/character_slots.h"
#include "text/measure/characters/character_store.h"
#include "text/measure/text_markers.h"

namespace pondra {
namespace {

/// The space makes the two halves words of their own, which can be stacked or laid apart.
constexpr std::u16string_view c_hyphenBreak = u"- ";

constexpr int c_levelsCountedForWords = 4;

bool IsCurrentForm(const AbbreviationState& state, int level, Hyphenation mode) {
  return level == state.m_abbCurrentLevel && mode == state.m_abbCurrentMode;
}

void RestoreFullText(Eng& eng, int ilab, const AbbreviationRoom& room) {
  CopyLabelChars(eng, room.saved, room.slot.first);
  SetLabelRangeAndMeasure(eng, ilab, room.slot, Remeasure::Yes);
  WriteTextEndMarkers(eng, ilab);
}

/// `hyphenPoint` is 0 for no hyphen.
void WriteForm(Eng& eng, int ilab, TextSpan slot, std::u16string_view form, size_t hyphenPoint) {
  // The range starts empty, its last cell one before its first. `append` moves the end on before
  // each write, so `text` covers just what was written.
  TextSpan text{slot.first, slot.first - 1};
  const auto append = [&](std::u16string_view piece) {
    for (const char16_t character : piece) eng.labelStore().LabelCharArray[++text.last] = character;
  };

  const auto capacity = static_cast<size_t>(slot.length());
  // A form of 10 characters with its hyphen point at 4 needs 12 cells. A slot of 12 takes 4
  // characters, the hyphen and space, then the other 6; a slot of 11 takes the 10 characters
  // without a hyphen.
  if (hyphenPoint > 0 && form.size() + c_hyphenBreak.size() <= capacity) {
    append(form.substr(0, hyphenPoint));
    append(c_hyphenBreak);
    append(form.substr(hyphenPoint));
  } else {
    append(form.substr(0, capacity));
  }
  SetLabelRangeAndMeasure(eng, ilab, text, Remeasure::Yes);
  FillTextEndMarkers(eng, ilab, slot.last);
}

void AdoptChosenForm(Eng& eng, int ilab) {
  RebuildLabelWords(eng, ilab);
  const int ipos = ChosenPosition(eng, ilab);
  if (eng.abbreviation().g_abbLevels.Highest() == 0 || ipos == 0) return;

  SetLabelTextForPosition(eng, ilab, ipos);
  TrialPositionTextLayout& layout = PositionAt(eng, ilab, ipos).layout.Edit();
  // Cleared only now, because `SetLabelTextForPosition` reads both to choose the form. Level 0 now
  // stands for the adopted text.
  layout.abbId = 0;
  layout.hypId = false;
}

/// 0 for a label without forms.
int32_t MostWordsOfFirstForms(Eng& eng, int ilab) {
  if (!IsLabelAbbreviable(eng, ilab)) return 0;
  RebuildLabelWords(eng, ilab);
  const int lastLevel = std::min(eng.abbreviation().g_abbLevels.Highest(), c_levelsCountedForWords);
  if (lastLevel == 0) return 0;

  int32_t most = 0;
  for (int level = 1; level <= lastLevel; ++level) {
    RebuildLabelAbbreviation(eng, ilab, level, Hyphenation::On);
    most = std::max(most, LabelWordCount(eng, ilab));
  }
  // The loop leaves the last counted form in the slot.
  ResetLabelText(eng, ilab);
  return most;
}

}  // namespace

void RebuildLabelAbbreviation(Eng& eng, int ilab, int level, Hyphenation mode) {
  AbbreviationState& state = eng.abbreviation();
  if (ilab == state.m_abbCurrentLabel && IsCurrentForm(state, level, mode)) return;
  const std::optional<AbbreviationRoom> room = ScanTextEndMarkers(eng, ilab);
  if (!room) return;

  RebuildLabelWords(eng, ilab);
  const std::u16string* const stored = CurrentLabelForm(eng, level);
  if (const std::u16string_view form = stored ? *stored : std::u16string_view(); form.empty()) {
    RestoreFullText(eng, ilab, *room);
  } else {
    WriteForm(eng, ilab, room->slot, form, mode == Hyphenation::On ? state.g_hyphenPointByLevel[level] : 0);
  }
  // Noted even when the full text was written for want of a form, so that the same request returns
  // early next time.
  state.m_abbCurrentLevel = level;
  state.m_abbCurrentMode = mode;
}

bool IsLabelTextAbbreviated(const Eng& eng, int ilab) {
  const auto room = ScanTextEndMarkers(eng, ilab);
  if (!room) return false;
  const TextSpan text = GetLabelCharRange(eng, ilab);
  // The characters are compared, not the noted level, which may belong to another label or to a
  // level without a form.
  if (text.length() != room->saved.length()) return true;
  for (int offset = 0; offset < text.length(); ++offset) {
    if (LabelChar(eng, text.first + offset) != LabelChar(eng, room->saved.first + offset)) return true;
  }
  return false;
}

void ResetLabelText(Eng& eng, int ilab) {
  // A held text keeps its note too, which still describes what stands in the slot.
  if (eng.abbreviation().g_textHoldLabel != 0) return;
  if (const auto room = ScanTextEndMarkers(eng, ilab)) RestoreFullText(eng, ilab, *room);
  eng.abbreviation().NoteFullText();
}

void ResetAllLabelTexts(Eng& eng) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsLabelAbbreviable(eng, ilab)) ResetLabelText(eng, ilab);
  }
}

int SetLabelTextForPosition(Eng& eng, int ilab, int ipos) {
  if (ipos == 0) return 0;
  const TrialPositionTextLayout& layout = PositionLayout(eng, ilab, ipos);
  const Hyphenation mode = layout.hypId ? Hyphenation::On : Hyphenation::Off;
  if (!IsCurrentForm(eng.abbreviation(), layout.abbId, mode)) RebuildLabelAbbreviation(eng, ilab, layout.abbId, mode);
  return layout.abbId;
}

void ApplyPositionAbbreviations(Eng& eng) {
  eng.abbreviation().m_abbCurrentLabel = 0;
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    const bool hasPositions = IsLabelProcessed(eng, ilab) && LabelPositionCount(eng, ilab) > 0;
    if (hasPositions && IsLaidAlongStreet(eng, ilab)) AdoptChosenForm(eng, ilab);
  }
  // Matches the cleared positions: asking for one of them finds level 0 current and leaves the
  // adopted text alone.
  eng.abbreviation().NoteFullText();
}

int32_t GetMaxLabelWordCount(Eng& eng, int ilab) {
  AbbreviationState& state = eng.abbreviation();
  if (state.m_wordCountLabel != ilab) {
    // Counted first, since trying the forms overwrites the text. The result is kept for one label,
    // so going back and forth between two counts afresh each time.
    const int32_t present = LabelWordCount(eng, ilab);
    state.m_wordCount = std::max(present, MostWordsOfFirstForms(eng, ilab));
    state.m_wordCountLabel = ilab;
  }
  return state.m_wordCount;
}

}  // namespace pondra

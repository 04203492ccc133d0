// Builds the list of a label's abbreviation levels.

#include <algorithm>
#include <iterator>
#include <utility>

#include "model/labels/raw_label.h"
#include "model/style/placement_properties.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/abbreviation/further_forms.h"
#include "text/abbreviation/separated_words.h"
#include "text/abbreviation/word_abbreviation.h"
#include "text/measure/label_flags.h"
#include "text/measure/text_markers.h"

namespace pondra {
namespace {

/// Only this many forms, the first ones, can be hyphenated.
constexpr size_t c_maxHyphenatedForms = 50;

std::u16string StoredText(const Eng& eng, TextSpan cells) {
  std::u16string text;
  for (int cell = cells.first; cell <= cells.last; ++cell) text += LabelChar(eng, cell);
  return text;
}

DictionaryForms DictionaryFormsOf(const Eng& eng, const RawLabel& label) {
  return ComputeLabelAbbreviations(eng, *label.properties(), label.CurrentText());
}

/// They go on from the shortest dictionary form or, without one, from the full text. Never from the text as it stands:
/// a level that a position has recorded must mean the same form whenever the forms are built again.
std::vector<std::u16string> ComputeFurtherForms(const Eng& eng, int ilab, const DictionaryForms& dictionary,
                                                const std::u16string& fullText) {
  if (iprm_rb_lab_abb(eng, ilab) <= AbbreviationMode::Dictionary) return {};
  const std::u16string& text = dictionary.abbreviated.empty() ? fullText : dictionary.abbreviated.back().text;
  return MakeFurtherForms(SplitLabelWords(text, *LabelObject(eng, ilab).properties()).words, dictionary.matchedWords);
}

/// A class that also drops letters never hyphenates.
std::vector<WordForm> ComputeLabelHyphenations(const RawLabel& label, const DictionaryForms& dictionary) {
  if (label.properties()->abbreviation != AbbreviationMode::Dictionary) return {};
  std::vector<WordForm> hyphenations = dictionary.abbreviated;
  if (dictionary.whole.hyphenPoint > 0) hyphenations.insert(hyphenations.begin(), dictionary.whole);
  for (size_t form = c_maxHyphenatedForms; form < hyphenations.size(); ++form) hyphenations[form].hyphenPoint = 0;
  return hyphenations;
}

/// At least two characters must follow a hyphen in the full text.
int32_t HyphenPointOfFullText(const std::vector<WordForm>& hyphenations, const std::u16string& fullText) {
  if (hyphenations.empty() || hyphenations.front().text != fullText) return 0;
  const int32_t point = hyphenations.front().hyphenPoint;
  return point < std::ssize(fullText) - 1 ? point : 0;
}

int32_t HyphenPointOfForm(const std::vector<WordForm>& hyphenations, const std::u16string& form) {
  const auto found = std::ranges::find(hyphenations, form, &WordForm::text);
  return found != hyphenations.end() && found->hyphenPoint < std::ssize(form) ? found->hyphenPoint : 0;
}

void BuildLevels(Eng& eng, int ilab, const std::u16string& fullText) {
  const RawLabel& label = LabelObject(eng, ilab);
  DictionaryForms dictionary = DictionaryFormsOf(eng, label);
  std::vector<std::u16string> further = ComputeFurtherForms(eng, ilab, dictionary, fullText);
  const std::vector<WordForm> hyphenations = ComputeLabelHyphenations(label, dictionary);

  AbbreviationState& state = eng.abbreviation();
  state.g_abbLevels = {static_cast<int32_t>(dictionary.abbreviated.size()), static_cast<int32_t>(further.size()),
                       static_cast<int32_t>(hyphenations.size())};
  state.g_hyphenPointByLevel = {HyphenPointOfFullText(hyphenations, fullText)};
  for (WordForm& form : dictionary.abbreviated) {
    state.g_hyphenPointByLevel.push_back(HyphenPointOfForm(hyphenations, form.text));
    state.forms.push_back(std::move(form.text));
  }
  std::ranges::move(further, std::back_inserter(state.forms));
  state.g_hyphenPointByLevel.resize(state.forms.size() + 1);
}

}  // namespace

void RebuildLabelWords(Eng& eng, int ilab) {
  AbbreviationState& state = eng.abbreviation();
  if (state.m_abbCurrentLabel == ilab) return;
  state.m_abbCurrentLabel = ilab;
  state.NoteFullText();
  state.g_abbLevels = {};
  state.forms.clear();
  state.g_hyphenPointByLevel.assign(1, 0);
  if (state.m_abbActive && IsLabelNumber(eng, ilab) && HasTextEndMarker(eng, ilab)) {
    BuildLevels(eng, ilab, StoredText(eng, ScanTextEndMarkers(eng, ilab)->saved));
  }
}

int32_t CountLabelAbbreviationLevels(Eng& eng, int ilab) {
  if (ilab >= 1) RebuildLabelWords(eng, ilab);
  return eng.abbreviation().g_abbLevels.dictionary;
}

AbbreviatedText GetAbbreviatedLabelText(const Eng& eng, int ilab) {
  const std::vector<WordForm> forms = DictionaryFormsOf(eng, LabelObject(eng, ilab)).abbreviated;
  const bool hasForm = !forms.empty() && !forms.back().text.empty();
  return {hasForm ? forms.back().text : StoredText(eng, GetLabelCharRange(eng, ilab)),
          static_cast<int32_t>(forms.size())};
}

}  // namespace pondra

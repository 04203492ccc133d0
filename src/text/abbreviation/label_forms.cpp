// Builds the list of a label's abbreviation levels.

#include <algorithm>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/run/run_state.h"
#include "engine/store/label_store.h"
#include "model/labels/raw_label.h"
#include "model/style/placement_properties.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/abbreviation/further_forms.h"
#include "text/abbreviation/kept_label_forms.h"
#include "text/abbreviation/separated_words.h"
#include "text/abbreviation/word_abbreviation.h"
#include "text/measure/label_flags.h"
#include "text/measure/text_markers.h"

namespace pondra {
namespace {

/// Only this many forms, the first ones, can be hyphenated.
constexpr size_t c_maxHyphenatedForms = 50;

// Both ends of the span are included, so a last cell before the first gives an empty text.
std::u16string StoredText(const Eng& eng, TextSpan cells) {
  std::u16string text;
  for (int cell = cells.first; cell <= cells.last; ++cell) text += LabelChar(eng, cell);
  return text;
}

// Reads the label's current text, not its full text, which is why the kept forms are keyed by
// both.
DictionaryForms DictionaryFormsOf(const Eng& eng, const RawLabel& label) {
  return ComputeLabelAbbreviations(eng, *label.properties(), label.CurrentText());
}

/// They go on from the shortest dictionary form or, without one, from the full text. Never from the text as it stands:
/// a level that a position has recorded must mean the same form whenever the forms are built again.
std::vector<std::u16string> ComputeFurtherForms(const Eng& eng, int ilab, const DictionaryForms& dictionary,
                                                const std::u16string& fullText) {
  // This relies on the order of the enumerators: only modes after `Dictionary` have further forms.
  if (iprm_rb_lab_abb(eng, ilab) <= AbbreviationMode::Dictionary) return {};
  const std::u16string& text = dictionary.abbreviated.empty() ? fullText : dictionary.abbreviated.back().text;
  return MakeFurtherForms(SplitLabelWords(text, *LabelObject(eng, ilab).properties()).words, dictionary.matchedWords,
                          IsPlainRun(eng));
}

/// A class that also drops letters never hyphenates.
std::vector<WordForm> ComputeLabelHyphenations(const RawLabel& label, const DictionaryForms& dictionary) {
  if (label.properties()->abbreviation != AbbreviationMode::Dictionary) return {};
  std::vector<WordForm> hyphenations = dictionary.abbreviated;
  // The whole text must go to the front, because that is where HyphenPointOfFullText looks for it.
  if (dictionary.whole.hyphenPoint > 0) hyphenations.insert(hyphenations.begin(), dictionary.whole);
  // Forms past the limit stay in the list without a point, so they still count in `g_abbLevels`.
  // The whole text, if inserted, takes one of the 50 places.
  for (size_t form = c_maxHyphenatedForms; form < hyphenations.size(); ++form) hyphenations[form].hyphenPoint = 0;
  return hyphenations;
}

/// At least two characters must follow a hyphen in the full text.
int32_t HyphenPointOfFullText(const std::vector<WordForm>& hyphenations, const std::u16string& fullText) {
  // The front may be an abbreviated form. The whole text can differ too, since a run of separators
  // is reduced to its first when the words are joined again.
  if (hyphenations.empty() || hyphenations.front().text != fullText) return 0;
  const int32_t point = hyphenations.front().hyphenPoint;
  // "Hauptstrasse" has 12 characters, so a point of 5 passes the test 5 < 11, and 10 is the
  // highest that does.
  return point < std::ssize(fullText) - 1 ? point : 0;
}

// Searches by text, so the first of several equal forms decides for all. A point at the very end
// is dropped: if "strasse" has an empty alternative, "Hauptstrasse" becomes "Haupt" with point 5,
// and 5 < 5 fails.
int32_t HyphenPointOfForm(const std::vector<WordForm>& hyphenations, const std::u16string& form) {
  const auto found = std::ranges::find(hyphenations, form, &WordForm::text);
  return found != hyphenations.end() && found->hyphenPoint < std::ssize(form) ? found->hyphenPoint : 0;
}

// Appends to `state.forms`, which must be empty at the start: level n is then element n - 1,
// dictionary forms before further ones. The hyphen points have one entry more, because level 0 is
// the full text.
void BuildLevels(Eng& eng, int ilab, const std::u16string& fullText) {
  const RawLabel& label = LabelObject(eng, ilab);
  DictionaryForms dictionary = DictionaryFormsOf(eng, label);
  std::vector<std::u16string> further = ComputeFurtherForms(eng, ilab, dictionary, fullText);
  // The hyphenations hold their own copies of the texts, and must be made before the loop below
  // moves those out of `dictionary`.
  const std::vector<WordForm> hyphenations = ComputeLabelHyphenations(label, dictionary);

  AbbreviationState& state = eng.abbreviation();
  state.g_abbLevels = {static_cast<int32_t>(dictionary.abbreviated.size()), static_cast<int32_t>(further.size()),
                       static_cast<int32_t>(hyphenations.size())};
  state.g_hyphenPointByLevel = {HyphenPointOfFullText(hyphenations, fullText)};
  for (WordForm& form : dictionary.abbreviated) {
    // Looked up before the next line moves the text away.
    state.g_hyphenPointByLevel.push_back(HyphenPointOfForm(hyphenations, form.text));
    state.forms.push_back(std::move(form.text));
  }
  std::ranges::move(further, std::back_inserter(state.forms));
  // Further forms get point 0. With 3 dictionary forms and 2 further ones there are 5 forms and 6
  // points, the last two 0.
  state.g_hyphenPointByLevel.resize(state.forms.size() + 1);
}

// Describes `after` as a start and an end shared with `before` and a new middle. From "Mount Hill"
// to "Mtn Hill" the prefix is 1, the suffix 5 and the middle "tn", 8 - 1 - 5 = 2 characters.
FormChange ChangeBetween(std::u16string_view before, std::u16string_view after, std::u16string& changedText) {
  const size_t shorter = std::min(before.size(), after.size());
  size_t prefix = 0;
  while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
  // Prefix and suffix together must not exceed the shorter text, or the middle's length would wrap
  // around. From "aa" to "aaa" the prefix takes 2, the suffix gets 0 and the middle is 1.
  size_t suffix = 0;
  while (prefix + suffix < shorter && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) ++suffix;
  const size_t middle = after.size() - prefix - suffix;
  const FormChange change{.prefix = static_cast<int32_t>(prefix),
                          .suffix = static_cast<int32_t>(suffix),
                          .middleStart = static_cast<int32_t>(changedText.size()),
                          .middleLength = static_cast<int32_t>(middle)};
  // All changes of a label share this one text, so `middleStart` had to be read before the append.
  changedText.append(after.substr(prefix, middle));
  return change;
}

// Undoes ChangeBetween. `before` must be the very text that the change was made from, since only
// the lengths of the shared parts are stored.
std::u16string ApplyChange(std::u16string_view before, const FormChange& change, std::u16string_view changedText) {
  std::u16string after;
  after.reserve(static_cast<size_t>(change.prefix) + static_cast<size_t>(change.middleLength) +
                static_cast<size_t>(change.suffix));
  after.append(before.substr(0, static_cast<size_t>(change.prefix)));
  after.append(changedText.substr(static_cast<size_t>(change.middleStart), static_cast<size_t>(change.middleLength)));
  after.append(before.substr(before.size() - static_cast<size_t>(change.suffix)));
  return after;
}

/// What the forms of the label would be built from now, with its full text.
LabelFormsProbe ProbeOf(const Eng& eng, int ilab, const std::u16string& fullText) {
  const RawLabel& label = LabelObject(eng, ilab);
  return {.ilab = ilab,
          .fullText = fullText,
          .givenText = label.CurrentText(),
          .properties = label.properties(),
          .abbreviation = static_cast<int32_t>(iprm_rb_lab_abb(eng, ilab))};
}

/// Brings the kept forms of the label into use; false when it has none built from the present inputs.
bool TakeKeptForms(Eng& eng, int ilab, const std::u16string& fullText, Shortcuts shortcuts) {
  AbbreviationState& state = eng.abbreviation();
  // The memo does not exist until KeepBuiltForms first needs it.
  if (!state.keptForms) return false;
  const KeptLabelForms* const kept = state.keptForms->Find(ProbeOf(eng, ilab, fullText), shortcuts);
  if (!kept) return false;
  state.g_abbLevels = kept->levels;
  state.g_hyphenPointByLevel = kept->hyphenPoints;
  // Most of the labels that a pass comes back to want one form, so they are written out as they are asked for.
  state.m_formCount = static_cast<int32_t>(kept->changes.size());
  return true;
}

/// Keeps the forms just built, while there is room for them.
void KeepBuiltForms(Eng& eng, int ilab, const std::u16string& fullText, Shortcuts shortcuts) {
  AbbreviationState& state = eng.abbreviation();
  KeptLabelForms built{
      .levels = state.g_abbLevels, .hyphenPoints = state.g_hyphenPointByLevel, .changes = {}, .changedText = {}};
  for (size_t form = 0; form < state.forms.size(); ++form) {
    // Each form is stored as its difference from the one before, and the first from the full text,
    // so a form can be restored only after all lower ones.
    const std::u16string& before = form == 0 ? fullText : state.forms[form - 1];
    built.changes.push_back(ChangeBetween(before, state.forms[form], built.changedText));
  }
  const LabelFormsProbe probe = ProbeOf(eng, ilab, fullText);
  LabelFormsKey key{.ilab = ilab,
                    .fullText = fullText,
                    .givenText = std::u16string(probe.givenText),
                    .properties = probe.properties,
                    .abbreviation = probe.abbreviation};
  if (!state.keptForms) state.keptForms = std::make_unique<KeptFormsMemo>();
  state.keptForms->Keep(std::move(key), std::move(built), shortcuts);
}

}  // namespace

// Serves the label that RebuildLabelWords last made current; level 0, the full text, gives null.
// The pointer leads into `state.forms`, so a call for a higher level or a rebuild for another
// label may invalidate it.
const std::u16string* CurrentLabelForm(Eng& eng, int level) {
  AbbreviationState& state = eng.abbreviation();
  if (level < 1 || level > state.g_abbLevels.Highest() || level > state.m_formCount) return nullptr;
  std::vector<std::u16string>& forms = state.forms;
  // After a fresh build `forms` already holds `m_formCount` texts, so only a label served from the
  // kept forms gets here.
  if (level > std::ssize(forms)) {
    // Taken from the kept entry of the current label, which stays in place while the label is current.
    const auto& kept = *state.keptForms->entries().Numbered(static_cast<uint64_t>(state.m_abbCurrentLabel));
    // Asking for level 3 first writes out levels 1 and 2, which then stay for later calls.
    while (std::ssize(forms) < level) {
      const std::u16string& before = forms.empty() ? kept.key.fullText : forms.back();
      // ApplyChange has finished its new string before push_back can reallocate the vector that
      // `before` may point into.
      forms.push_back(ApplyChange(before, kept.value.changes[forms.size()], kept.value.changedText));
    }
  }
  return &forms[static_cast<size_t>(level) - 1];
}

// Measures an entry in units of char16_t, so that texts and numbers add up in one sum.
int64_t KeptFormCharacters::operator()(const LabelFormsKey& key, const KeptLabelForms& forms) const {
  const int64_t changeSize = sizeof(FormChange) / sizeof(char16_t);
  return std::ssize(key.fullText) + std::ssize(key.givenText) + std::ssize(forms.hyphenPoints) * 2 +
         std::ssize(forms.changes) * changeSize + std::ssize(forms.changedText);
}

AbbreviationState::AbbreviationState() = default;
// Destroying `keptForms` needs the complete type of the memo, which is known here.
AbbreviationState::~AbbreviationState() = default;

// With the current label at 0, the next rebuild for a real label starts afresh. `forms` and the
// hyphen points may keep old content, because an `m_formCount` of 0 makes CurrentLabelForm return
// null before it reads them.
void AbbreviationState::Reset() {
  NoteFullText();
  m_abbCurrentLabel = 0;
  g_abbLevels = {};
  g_textHoldLabel = 0;
  m_wordCountLabel = 0;
  keptForms.reset();
  m_formCount = 0;
}

void RebuildLabelWords(Eng& eng, int ilab) {
  AbbreviationState& state = eng.abbreviation();
  // Only the number is compared, so inputs that change while the label stays current have no
  // effect here.
  if (state.m_abbCurrentLabel == ilab) return;
  // Set before the tests below, so a label without forms becomes current too, with a single point
  // of 0 for its full text.
  state.m_abbCurrentLabel = ilab;
  state.NoteFullText();
  state.g_abbLevels = {};
  state.forms.clear();
  state.m_formCount = 0;
  state.g_hyphenPointByLevel.assign(1, 0);
  // The order matters: the number is checked before the label is searched for a marker, and the
  // marker before the scan's result is dereferenced.
  if (state.m_abbActive && IsLabelNumber(eng, ilab) && HasTextEndMarker(eng, ilab)) {
    std::u16string fullText = StoredText(eng, ScanTextEndMarkers(eng, ilab)->saved);
    const Shortcuts shortcuts = RunShortcuts(eng);
    if (TakeKeptForms(eng, ilab, fullText, shortcuts)) return;
    BuildLevels(eng, ilab, fullText);
    state.m_formCount = static_cast<int32_t>(state.forms.size());
    // Must follow BuildLevels, whose results it reads from the state.
    KeepBuiltForms(eng, ilab, fullText, shortcuts);
  }
}

// A number below 1 starts no rebuild and gives the count of whichever label is current.
int32_t CountLabelAbbreviationLevels(Eng& eng, int ilab) {
  if (ilab >= 1) RebuildLabelWords(eng, ilab);
  return eng.abbreviation().g_abbLevels.dictionary;
}

// Works the forms out anew and leaves the current label alone. If the last form is empty, the
// stored characters are returned instead, but the count still includes that form.
AbbreviatedText GetAbbreviatedLabelText(const Eng& eng, int ilab) {
  const std::vector<WordForm> forms = DictionaryFormsOf(eng, LabelObject(eng, ilab)).abbreviated;
  const bool hasForm = !forms.empty() && !forms.back().text.empty();
  return {hasForm ? forms.back().text : StoredText(eng, GetLabelCharRange(eng, ilab)),
          static_cast<int32_t>(forms.size())};
}

}  // namespace pondra

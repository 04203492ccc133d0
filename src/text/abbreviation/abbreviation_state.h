#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Makes a label's text in `LabelCharArray` follow an abbreviation level. Level 0 is the full text. A label without room
// for its forms has no other level, and its text stays as it is.

namespace pondra {

class Eng;
class KeptFormsMemo;

/// How many shorter forms a label's text has. Levels count through the dictionary forms, then the further ones.
struct AbbreviationLevels {
  int32_t dictionary = 0;
  int32_t further = 0;
  int32_t hyphenations = 0;  ///< The forms that were searched for a hyphen point; the full text may be one of them.

  int32_t Highest() const { return dictionary + further; }
};

/// Whether a form that has a hyphen point is written with a hyphen and a space there.
enum class Hyphenation : bool { Off, On };

/// The shorter forms of one label's text, and which of them is in use.
struct AbbreviationState {
  bool m_abbActive = false;
  int32_t m_abbCurrentLabel = 0;  ///< The label whose forms are built; 0 for none.
  int32_t m_abbCurrentLevel = 0;  ///< The form that stands in its text now.
  Hyphenation m_abbCurrentMode = Hyphenation::Off;

  /// Setting them to 0 hides the forms for as long as the label stays the current one.
  AbbreviationLevels g_abbLevels;
  std::vector<std::u16string> forms;             ///< From level 1; see `CurrentLabelForm`.
  std::vector<int32_t> g_hyphenPointByLevel{0};  ///< From level 0: the characters before the hyphen; 0 for no hyphen.

  int32_t g_textHoldLabel = 0;  ///< While it is not 0, a text stays abbreviated when it is asked to reset.

  int32_t m_wordCountLabel = 0;  ///< The label whose largest word count was found last, and that count.
  int32_t m_wordCount = 0;

  /// By label, made when the first are kept. Kept for a stage: a label may change its class between stages.
  std::unique_ptr<KeptFormsMemo> keptForms;
  int32_t m_formCount = 0;  ///< The forms of the current label; those beyond `forms` are still in `keptForms`.

  AbbreviationState();
  ~AbbreviationState();

  void NoteFullText() {
    m_abbCurrentLevel = 0;
    m_abbCurrentMode = Hyphenation::Off;
  }

  /// For the rest of the run, when the texts could not be given room of their own.
  void SwitchOff() {
    m_abbActive = false;
    NoteFullText();
  }

  /// Forgets the label and its forms.
  void Reset();
};

// The forms.

/// Makes the label the current one, builds its forms and sets `g_abbLevels`. Nothing when it is current already.
void RebuildLabelWords(Eng& eng, int ilab);

/// The form of `level` of the current label, written out of its kept forms when they were taken from there; none for
/// level 0 and for a level that the label lacks or whose counts are hidden.
const std::u16string* CurrentLabelForm(Eng& eng, int level);

/// The number of the label's dictionary forms, without the further ones; for label 0, of the current label's.
int32_t CountLabelAbbreviationLevels(Eng& eng, int ilab);

struct AbbreviatedText {
  std::u16string text;
  int32_t level = 0;  ///< The number of dictionary forms.
};

/// The last, and so the shortest, dictionary form of a label's text; its stored characters when it has none, or when
/// that form is empty. Changes nothing.
AbbreviatedText GetAbbreviatedLabelText(const Eng& eng, int ilab);

// The text in use.

/// Writes the form of `level` into the label's text, cut to the length of the full text, and measures it. A level that
/// does not exist, and an empty form, give the full text. A hyphen is put in only where it fits that length too.
void RebuildLabelAbbreviation(Eng& eng, int ilab, int level, Hyphenation mode = Hyphenation::Off);

/// Whether the label's text stands in another form than its full one. False for a label without room for its forms.
bool IsLabelTextAbbreviated(const Eng& eng, int ilab);

/// Gives the label its full text back and measures it, unless `g_textHoldLabel` is set.
void ResetLabelText(Eng& eng, int ilab);

/// The same for every label that may be abbreviated.
void ResetAllLabelTexts(Eng& eng);

/// Brings the label's text to the level and hyphenation of a position, and returns that level; 0 for position 0.
/// Nothing is written when they are the current ones, whichever label is current: so a text that was made permanent
/// stays.
int SetLabelTextForPosition(Eng& eng, int ilab, int ipos);

/// Makes the form of its chosen position the own text of every label that is laid along a street. That position then
/// has level 0.
void ApplyPositionAbbreviations(Eng& eng);

/// The most words that the label has as it stands or in one of its first four forms, hyphenated. A label that has forms
/// is left with its full text.
int32_t GetMaxLabelWordCount(Eng& eng, int ilab);

}  // namespace pondra

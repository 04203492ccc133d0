#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pondra {

class Eng;

/// How many shorter forms a label's text has. Levels count through the dictionary forms, then the further ones.
struct AbbreviationLevels {
  int32_t dictionary = 0;
  int32_t further = 0;
  int32_t hyphenations = 0;
};

/// The shorter forms of one label's text, and which of them is in use.
struct AbbreviationState {
  bool m_abbActive = false;
  int32_t m_abbCurrentLabel = 0;  ///< The label whose forms are built; 0 for none.
  int32_t m_abbCurrentLevel = 0;  ///< The form that stands in its text now; 0 is the full text.
  int32_t m_abbCurrentMode = 0;   ///< 1 when that form may be hyphenated.
  AbbreviationLevels g_abbLevels;
  std::vector<int32_t> g_hyphenPointByLevel;  ///< Characters before the hyphen; 0 for no hyphen.

  int32_t g_textHoldLabel = 0;  ///< While it is not 0, a text stays abbreviated when it is asked to reset.

  int32_t m_wordCountLabel = 0;  ///< The label whose largest word count was found last, and that count.
  int32_t m_wordCount = 0;

  /// For the rest of the run, when the texts could not be given room of their own.
  void SwitchOff() {
    m_abbActive = false;
    m_abbCurrentLevel = m_abbCurrentMode = 0;
  }

  /// Forgets the label and its forms.
  void Reset() {
    m_abbCurrentLabel = m_abbCurrentLevel = m_abbCurrentMode = 0;
    g_abbLevels = {};
    g_textHoldLabel = 0;
    m_wordCountLabel = 0;
  }
};

/// Make room behind each text that may be abbreviated: all at once when the texts are in order, else one by one.
void SetupAllLabelAbbreviations(Eng& eng);
void PrepareAbbreviationRoom(Eng& eng);

/// Gives every label its full text back.
void ResetAllLabelTexts(Eng& eng);

/// Writes the form of `level` into the label's text and measures it; level 0 is the full text. With `mode` 1 the form
/// may be hyphenated. A label without room for its forms stays as it is.
void RebuildLabelAbbreviation(Eng& eng, int ilab, int level, int mode);

struct AbbreviatedText {
  std::u16string text;
  int32_t level = 0;  ///< The number of dictionary forms: `WordListVariantCount`.
};

/// The last, and so the shortest, dictionary form of a label's text; its stored characters when it has none.
AbbreviatedText GetAbbreviatedLabelText(Eng& eng, int ilab);

/// Builds the shorter forms of the label's text, and sets `g_abbLevels`. Nothing when they are built already.
void RebuildLabelWords(Eng& eng, int ilab);

/// Gives the label its full text back, unless `g_textHoldLabel` is set.
void ResetLabelText(Eng& eng, int ilab);

/// Brings the label's text to the abbreviation level of a position, and returns that level.
int SetLabelTextForPosition(Eng& eng, int ilab, int ipos);

}  // namespace pondra

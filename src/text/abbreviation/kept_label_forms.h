#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/exact_memo.h"
#include "support/recent_entries.h"
#include "text/abbreviation/abbreviation_state.h"

namespace pondra {

/// How one form of a label's text differs from the one before it, the first from the full text: it keeps `prefix`
/// characters at the start and `suffix` at the end of that one, and has `middleLength` characters of `changedText` from
/// `middleStart` between them.
struct FormChange {
  int32_t prefix = 0;
  int32_t suffix = 0;
  int32_t middleStart = 0;
  int32_t middleLength = 0;
};

/// All that a label's forms are built from: its full text, the text that it was given, its class and its way of
/// abbreviating. The label's number is the key's hash, so that each label has one entry.
struct LabelFormsKey {
  int32_t ilab = 0;
  std::u16string fullText;
  std::u16string givenText;
  const void* properties = nullptr;
  int32_t abbreviation = 0;

  friend bool operator==(const LabelFormsKey&, const LabelFormsKey&) = default;
};

/// A label asked for, with what its forms would be built from now.
struct LabelFormsProbe {
  int32_t ilab = 0;
  std::u16string_view fullText;
  std::u16string_view givenText;
  const void* properties = nullptr;
  int32_t abbreviation = 0;

  friend bool operator==(const LabelFormsKey& key, const LabelFormsProbe& probe) {
    return key.properties == probe.properties && key.abbreviation == probe.abbreviation &&
           key.fullText == probe.fullText && key.givenText == probe.givenText;
  }
};

struct LabelNumberHash {
  template <class KeyOrProbe>
  uint64_t operator()(const KeyOrProbe& key) const {
    return static_cast<uint64_t>(key.ilab);
  }
};

/// The forms of a label as they were built. The same inputs give the same forms, so a pass that comes back to each
/// label again and again takes them from here rather than abbreviating a long text word by word every time. Each form
/// of a long text differs from the one before in a letter or a word, so only that change is kept.
struct KeptLabelForms {
  AbbreviationLevels levels;
  std::vector<int32_t> hyphenPoints;  ///< As `g_hyphenPointByLevel`.
  std::vector<FormChange> changes;    ///< By form, from level 1.
  std::u16string changedText;
};

/// The characters that kept forms hold, with the texts that they were built from.
struct KeptFormCharacters {
  int64_t operator()(const LabelFormsKey& key, const KeptLabelForms& forms) const;
};

/// The most characters that the kept forms of all labels may hold together; the forms of labels beyond are built
/// afresh each time.
inline constexpr int64_t c_mostKeptFormCharacters = int64_t{1} << 23;

/// The forms of each label, one entry for each, kept while there is room for them.
class KeptFormsMemo final
    : public KeyedMemo<
          LabelFormsKey, KeptLabelForms,
          NumberedEntries<MemoEntry<KeptLabelForms, LabelFormsKey>, KeptFormCharacters, c_mostKeptFormCharacters>,
          LabelNumberHash> {};

}  // namespace pondra

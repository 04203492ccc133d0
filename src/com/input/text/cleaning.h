#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/api/placement_properties.h"

// Cleaning a host's text. Its lines end in CR LF, and it may hold markup tags between "<" and ">".

namespace pondra {

/// What parts the lines of a text inside the engine.
inline constexpr char16_t c_lineMark = u'\x01';

/// Whether a text holds "</", and so counts as having tags.
bool HasEndTag(std::u16string_view text);
bool HasLineBreaks(std::u16string_view text);

/// The text without empty lines at its ends, and each line without white space at its ends or runs of blanks; in a text
/// with tags, the tags at a line's ends stay, with the blanks inside them. An empty line in the middle holds one tab. A
/// line mark counts as a line break, and so does a lone CR in a text that has others.
std::u16string NormaliseLabelText(std::u16string_view text);

/// The line, from 1, that holds the baseline tag; 0 for none.
int32_t FindBaselineTag(std::u16string_view text);

/// The text with `mark` for each line break.
std::u16string JoinLines(std::u16string_view text, char16_t mark);

/// How many of a text's characters outside its tags are separators of a class.
struct SeparatorCounts {
  int32_t optional = 0;
  int32_t forced = 0;
};
SeparatorCounts CountCharClasses(std::u16string_view text, const PondraEngine::LabelPlacementProperties& properties);

/// The text with a line break for each forced separator outside its tags, and without line marks.
std::u16string BreakAtSeparatorChars(std::u16string_view text,
                                     const PondraEngine::LabelPlacementProperties& properties);

/// The text without the separators at its ends, blanks apart.
std::u16string_view TrimSeparators(const PondraEngine::LabelPlacementProperties& properties, std::u16string_view text);

}  // namespace pondra

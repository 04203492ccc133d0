#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pondra {

/// Whether a text holds a combining diacritical mark.
bool HasCombiningMarks(std::u16string_view text);

/// A character's advance in some font; nothing when it cannot be measured.
using AdvanceOf = std::function<std::optional<int32_t>(char16_t)>;

/// Splits each Thai SARA AM into NIKHAHIT, which goes before the marks of its consonant, and SARA AA. Does nothing, and
/// answers false, for an empty text or a font that does not draw NIKHAHIT as a mark.
bool DecomposeThaiSaraAm(const AdvanceOf& advanceOf, std::u16string& text);

/// Finds the runs that read from left to right in a right-to-left text, each line being a paragraph. The result has the
/// run marks of `MeasuredText` for each character, or is empty when there is no such run.
std::vector<uint8_t> ReorderRightToLeft(std::u16string_view text);

}  // namespace pondra

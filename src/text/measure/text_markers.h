#pragma once

#include <cstdint>
#include <optional>

#include "engine/store/label_store.h"

// The room that a label of n characters has for its abbreviated forms: 2n + 4 cells of `LabelCharArray`. They hold the
// text in use, end markers up to cell n + 2, the full text, and two empty cells. An empty text has no such room, and
// nothing is read or written for it; so no form of a text may be empty.

namespace pondra {

inline constexpr char16_t c_textEndMarker = 0xFFFF;

/// The cells that the room adds to a text of `length` characters.
constexpr int32_t AbbreviationRoomSize(int32_t length) { return length > 0 ? length + 4 : 0; }

struct AbbreviationRoom {
  TextSpan slot;   ///< The cells that the text in use has at its full length.
  TextSpan saved;  ///< The copy of the full text.
};

/// Where the markers behind the label's text put its room; nothing when no marker follows the text.
std::optional<AbbreviationRoom> ScanTextEndMarkers(const Eng& eng, int ilab);

/// Whether the label has room: two end markers follow its text.
bool HasTextEndMarker(const Eng& eng, int ilab);

/// Writes those two.
void WriteTextEndMarkers(Eng& eng, int ilab);

/// After the text was shortened: writes markers, at least two, from its end to the cell behind `slotLast`. Nothing when
/// the text reaches beyond `slotLast`.
void FillTextEndMarkers(Eng& eng, int ilab, int slotLast);

/// Wipes the markers in the room behind a label's full text, or in the whole array.
void ClearTextEndMarkers(Eng& eng, int ilab);
void ClearAllTextMarkers(Eng& eng);

}  // namespace pondra

#pragma once

#include <string_view>

namespace pondra {

class Eng;

/// The order in which a street label gives way: unchanged, abbreviated, over the free line ends, split, and then all
/// of them together. The blanks are skipped like the separators.
inline constexpr std::string_view c_positionSequenceScript =
    "*w*0*o*4*4*4*3*3*b3*b3*p*3*3*b3*o*y*0*1*3*b3*1*3*b3*1*3*b3*1*3*b3 "
    "*1*3*b3*1*3*b3*1*3*b3*1*3*b3*1*3*b3*1*3*b3*1*3*b3"
    "*1*3*b3*1*3*b3*1* 3*b3*1*3*b3*1*3*b3*u*p*w*3*3*3*";

/// The length of `g_sequenceScript`, which holds the script and blanks after it.
inline constexpr size_t c_sequenceScriptLength = 400;

/// Puts `c_positionSequenceScript` into `g_sequenceScript`.
void LoadPositionSequenceScript(Eng& eng);

/// Turns `g_sequenceScript` into `g_sequenceTable`, the order in which label `ilab` gives way to fit its street, and
/// returns the number of entries: 200 at most. Steps that the step table does not offer are left out. The tokens:
///
///     0       an attempt without a further step
///     1 to 8  one more of that `StreetStep`
///     b       one less of the step that follows, which is then read as a token of its own
///     o       one more abbreviation for each level of the label's dictionary
///     p       back to the full text
///     u to y  mode 0 to 4 for the entries that follow
///
/// Any other character is skipped. With label 0 the abbreviation levels are taken as they stand.
int InterpretPositionSequence(Eng& eng, int ilab);

}  // namespace pondra

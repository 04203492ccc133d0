#pragma once

namespace pondra {

class Eng;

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

#pragma once

namespace pondra {

class Eng;

/// The separators of the label's text at which a line always breaks.
int CountLabelSeparatorChars(const Eng& eng, int ilab);

/// Sets the label's `stacked` before its positions are generated: on when stacking is its first strategy, otherwise
/// off. A text with a forced break is never switched off.
void InitLabelStackedFlag(Eng& eng, int ilab);

}  // namespace pondra

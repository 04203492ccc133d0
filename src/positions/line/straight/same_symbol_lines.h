#pragma once

namespace pondra {

class Eng;
class LineCandidate;

/// Whether a character of an address range touches another line with the symbol of its own, to which a reader might
/// take it to belong. False for any other type of label. Lays the candidate out if need be.
bool LabelCrossesSameSymbolLine(Eng& eng, int ilab, LineCandidate& candidate);

}  // namespace pondra

#pragma once

namespace pondra {

class Eng;
class LineCandidate;

enum class ChordMethod : bool { OnLine, Shifted };

/// Sets the `geomScore` of a candidate on the engine's chord by how far the line bends away under it, and moves it
/// across its baseline towards a bend that is all on one side. 0 to 4 for a line that stays near the text's middle, 15
/// for one that no move brings under the text. Below the best quality every candidate stays, and scores 0.
void BalanceChordPosition(Eng& eng, int ilab, ChordMethod method, int splitNumber, LineCandidate& candidate);

}  // namespace pondra

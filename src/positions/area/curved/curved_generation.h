#pragma once

// The runs of the curved placement codes. Each takes as few steps of the label's fitting strategies as give it a
// position.

namespace pondra {

class Eng;

/// For a label inside its area. One that fits in no form is placed outside, if its class allows that.
void RunAreaCurvedGeneration(Eng& eng, int ilab, int iftr, bool& recorded);

/// For the label of a river that is drawn as an area.
void RunRiverGeneration(Eng& eng, int ilab, bool& recorded);

/// Sets every position's `geomScore` from its area score, from how closely its curve follows the centre line, and from
/// whether the class prefers curved or horizontal text.
void ScoreCurvedAreaPositions(Eng& eng, int ilab);

}  // namespace pondra

#pragma once

namespace pondra {

class Eng;

/// How far a line leaves a chord on one side. 200 stands for half the label's width, or height, plus its margin.
struct Bulge {
  double ofWidth = 0.0;
  double ofHeight = 0.0;
};

struct ChordDeviation {
  Bulge labelSide;
  Bulge otherSide;
};

/// Measures the vertices of the label's feature between the ends of the engine's chord, against the label whose margin
/// `g_labelBuffer` is loaded. `side` is 1 for a label on the left of the chord's direction, 2 on its right, and 0 above
/// it. All four figures are 100 when a vertex lies beyond an end of the chord.
ChordDeviation MeasureChordDeviation(const Eng& eng, int ilab, int side);

}  // namespace pondra

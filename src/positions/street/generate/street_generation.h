#pragma once

namespace pondra {

class Eng;

/// Appends the trial positions of a street's label, by its street class: laid along the street, beside it, or for a
/// further copy of the name the one position in the middle. Unless its class asks for no order, the label's fitting
/// strategies are switched on one kind after another, in the class's order, until a run gives it a position; they are
/// as configured again afterwards. Nothing for a street of fewer than two points.
void GenerateStreetLabelPositions(Eng& eng, int ilab, bool& recorded);

/// Appends the one position of a label that gets no layout of its own: in the middle of its street, at the current
/// width and height percentages.
void AddDefaultStreetPosition(Eng& eng, int ilab);

}  // namespace pondra

#pragma once

// The words and the order of a placed label whose lines are marked.

namespace pondra {

class PlacedLabel;

/// Marks as a word every run of characters that are not blank and lie on one line.
void MarkWords(PlacedLabel& label);

/// Reverses the character boxes, and the clusters, within each line. The text stays as it is.
void ReverseLineOrder(PlacedLabel& label);

}  // namespace pondra

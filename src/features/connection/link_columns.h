#pragma once

// The columns of a street label's dimensions that tell where its piece of street came from, and its partner.

namespace pondra {

class Eng;

/// Fills them for every processed label that is laid along a street. Of the other labels that share its link number, a
/// label is chained to the one with the highest number.
void InitLabelLinkColumns(Eng& eng);

/// Clears them for the new label of a joined street, and finds the ranges of the features that may lie under it.
void InitJoinedLabelLinkColumns(Eng& eng, int ilab);

}  // namespace pondra

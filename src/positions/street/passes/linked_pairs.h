#pragma once

// Two labels that carry one link number are pieces of one street name.

namespace pondra {

class Eng;

/// Adds a new link number to both labels. Numbers are handed out in turn from the connection state's `linkCounter`, so
/// a label linked twice carries the sum of both.
void LinkLabelPair(Eng& eng, int ilab, int jlab);

/// The same with a negative number that `GetLinkedLabelWrapped` reads back with its `side` (1 or 2): the new counter
/// value with the label count added once for side 1, twice for any other.
void LinkLabelPairByKind(Eng& eng, int ilab, int jlab, int side);

}  // namespace pondra

#pragma once

#include <vector>

#include "geometry/envelope.h"

// Spares the overlap searches a look at every label of the map. It is built on first use.

namespace pondra {

class Eng;

/// Has the label filed again before the next search, since its positions are new.
void NoteNewLabelPositions(Eng& eng, int ilab);

/// Brings the index up to date, which may lay labels out.
void UpdateLabelReachIndex(Eng& eng);

/// Replaces `found` by the labels, in ascending order, that might overlap `box` at any of their positions. The index
/// must be up to date.
void FindLabelsReaching(const Eng& eng, const Envelope& box, std::vector<int>& found);

/// Whether `FindLabelsReaching(box)` finds label `ilab`, asked of that label alone. The index must be up to date.
bool LabelReaches(const Eng& eng, int ilab, const Envelope& box);

}  // namespace pondra

/*
 * Ladder labelling throws std::logic_error for whatever integer is passed.
 */
#include "placement/contour/ladder/ladder_labelling.h"

#include "pending/pending.h"

namespace pondra {

void LabelContoursByLadder(Eng&, int) { Pending("LabelContoursByLadder"); }

}  // namespace pondra

/*
 * Labelling by repetition and walking the chains throw before a contour label is placed.
 */
#include "placement/contour/repetition.h"

#include "pending/pending.h"

namespace pondra {

void LabelContoursByRepetition(Eng&, ContourScope, int, ContourPass) { Pending("LabelContoursByRepetition"); }
void WalkContourLabelChains(Eng&) { Pending("WalkContourLabelChains"); }

}  // namespace pondra

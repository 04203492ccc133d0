#pragma once

#include <optional>

namespace pondra {

class Eng;

/// What the centring weighs when it accepts a part of its move.
enum class CentringCost : bool {
  Features,   ///< The feature raster alone: no move that covers more of it.
  Conflicts,  ///< Other labels first, then the rest: no move that covers more labels, or as many and more of the rest.
};

/// Moves the text of street position `ipos`, which stands beside its street, towards the middle of the stretch between
/// the junctions before and after it. When the whole move would cover more, fail to lay out, leave a repeated label's
/// slice or bend the text more, the largest fraction of it that does not is taken: the move is cut into twice as many
/// parts as it has steps, but no fewer than 4 (always 4 for a move towards the path's start) and no more than 16. A
/// move that leaves the slice whole ends the search. Nothing moves for text that may overrun its street, on a ring, or
/// with a junction under it. Sets `changed` as soon as a move is found to be needed. Leaves the position laid out
/// unless nothing was to be done.
void CentreStreetLabelBetweenJunctions(Eng& eng, int ilab, int ipos, bool& changed,
                                       CentringCost cost = CentringCost::Features);

/// How far the text of a position lies from the start and from the end of its working path, counting the junction
/// stretches at the street's ends and less each word's offset correction: the least over its words.
struct TextRooms {
  double start = 0.0;
  double finish = 0.0;
};

/// The move along the working path, positive towards its end, that puts text with these rooms midway between the
/// junctions that bound it on the label's feature: those that the street passes through and where, for text in one
/// piece, another street leaves on the text's side. The feature's ends bound it where there is no junction. None when
/// a junction lies under the text or the text is midway already. `reversed`: the working path runs against the
/// feature.
std::optional<double> JunctionCentringShift(Eng& eng, int ilab, int ipos, const TextRooms& rooms, bool reversed);

/// Into how many equal parts a centring move of `shift` is cut, with steps of `step`: twice as many as it has steps,
/// within 4 to 16. A move towards the path's start is always cut into 4.
int CentringFractions(double shift, double step);

/// The same for the late passes.
inline void CentreLabelBetweenJunctionsForConflicts(Eng& eng, int ilab, int ipos, bool& changed) {
  CentreStreetLabelBetweenJunctions(eng, ilab, ipos, changed, CentringCost::Conflicts);
}

}  // namespace pondra

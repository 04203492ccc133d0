#pragma once

namespace pondra {

class Eng;

/// Anchors the leader of a line label, whose shape is in the corner arrays, at the one of 21 evenly spaced points of
/// its line that gives the shortest leader not running through the label. The anchor stays when there is none.
void ChooseLeaderAnchorOnFeature(Eng& eng, int ilab, int ipos);

}  // namespace pondra

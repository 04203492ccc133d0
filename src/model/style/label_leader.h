#pragma once

#include <span>

#include "model/style/leader.h"

namespace pondra {

class BoxProperties;
class Eng;
struct Quad;

/// Whether a balloon of label `ilab` takes the alternate attachment: it does for labels that run beside their line.
bool SelectsAlternateBoxOutline(const Eng& eng, int ilab);

/// The leader of label `ilab` from its footprint `outline` to `anchor`; empty without box properties. Also fits the
/// width of a balloon's tail to `boxCorners`, the first three entries of the label's corner arrays.
Leader BuildLabelLeader(const Eng& eng, int ilab, Point2D anchor, std::span<const Point2D> outline,
                        std::span<const Point2D> boxCorners);

/// The leader of a placed label, whose text runs at `angle` radians, from its box with the margins to `anchor`. It is
/// the anchor alone when leaders are off or there are no characters, and empty for a style without a leader.
Leader BuildPlacedLabelLeader(BoxProperties& box, std::span<const Quad> characterBoxes, double angle, Point2D anchor);

}  // namespace pondra

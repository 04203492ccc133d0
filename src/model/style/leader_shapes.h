#pragma once

#include "geometry/envelope.h"
#include "model/api/style.h"
#include "model/style/leader.h"

// The leaders of the three kinds of callout. Boxes and leaders are in the leader frame: the anchor is the origin, and
// the text runs along the x axis.
namespace pondra {

/// From the lower-left corner, or with `attachNearest` from the nearest of the corners, middles of sides and centre.
Leader SimpleCalloutLeader(const Envelope& box, bool attachNearest);

/// `pointSize` is the size of a typographic point, in which the arm of a bent leader is measured.
Leader LineCalloutLeader(const Envelope& box, PondraEngine::LeaderStyle style, double pointSize);

/// Whether the tail of a balloon leaves its top or bottom rather than its left or right side.
inline bool TailLeavesTopOrBottom(const Envelope& box) { return box.xmin <= 0.0 && box.xmax >= 0.0; }

/// The axis of a balloon's tail.
Leader BalloonLeader(const Envelope& box, BalloonAttachment attachment);

}  // namespace pondra

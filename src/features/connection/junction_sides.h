#pragma once

#include "engine/store/features/feature_queries.h"

namespace pondra {

class Eng;

/// The codes are those of a position's `offId`.
enum class JunctionSide { Left = 1, Right = 2 };

/// Whether another line leaves the junction at `vertex` of `iftr` on the given side, as seen when the street is
/// followed in `direction`. False unless the street passes through the junction. A line that leaves along the street
/// itself counts for one of the sides. The record must be one of all vertices.
bool CompareJunctionAngles(const Eng& eng, int record, int iftr, int vertex, JunctionSide side,
                           SegmentDirection direction);

}  // namespace pondra

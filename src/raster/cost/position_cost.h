#pragma once

#include <cstdint>

#include "text/measure/box_extents.h"

// What a label costs at a trial position: how much map content, and how much of other labels, lies under it.
//
//     const PositionCost cost = RasterScoreTrialPosition(eng, ilab, ipos, {.mode = ScoreMode::Labels, .cutoff = 0});
//     if (cost.labelSum > 0) MoveAway();

namespace pondra {

class Eng;

/// Which rasters a scoring sums, and what its cut-off is compared with. A scan may stop once that is above the cut-off.
enum class ScoreMode : int8_t {
  Full = 0,              ///< Both rasters and `geomScore`; the cut-off is ignored.
  FullWithCutoff = 1,    ///< The same; the total. Leaves out `geomScore` and a cached feature sum for a strict buffer.
  Features = 2,          ///< Only `featureSum` is valid, and is compared.
  Labels = 3,            ///< Only `labelSum` is valid, and is compared.
  FeaturesUncached = 4,  ///< As `Features`, but never answered from the score cache.
  Rasters = 6,           ///< Both rasters without `geomScore`; the total.
  Conflict = 8,          ///< Both sums; the smaller of them. A cached feature sum above 0 is the whole answer.
};

inline constexpr int32_t c_noCutoff = INT32_MAX - 1;

/// Words of a street label, or characters of a curved one, counted from 1. All of them when either end is 0.
struct PieceRange {
  int first = 0;
  int last = 0;

  bool IsWhole() const { return first == 0 || last == 0; }
  bool Holds(int piece) const { return IsWhole() || (piece >= first && piece <= last); }
};

struct ScoreRequest {
  ScoreMode mode = ScoreMode::Full;
  int32_t cutoff = c_noCutoff;
  int variant = c_plainFootprint;  ///< Or `c_expandedFootprint`, or a buffer level.
  PieceRange pieces{};

  /// For the expanded footprint, asked for straight after the plain one: grow the cells that are in the corner arrays
  /// rather than lay the label out again. It is laid out all the same when they are not this position's.
  bool growPlainFootprint = false;
};

/// All three numbers are `c_unusableScore` when the label cannot be laid out at the position, and the total alone when
/// its layout lacks characters. Otherwise they saturate at `c_maxScore`.
struct PositionCost {
  /// `featureSum` + the overlap weight x `labelSum`. The two full modes add `geomScore`, but at least 1000 when a plain
  /// footprint covers anything.
  int32_t total = 0;
  int32_t featureSum = 0;  ///< Also left in `g_overlapScore`.
  int32_t labelSum = 0;    ///< Also left in `g_overlapCount`.
  bool pruned = false;     ///< The scan stopped at the cut-off, so the numbers are lower bounds.
};

/// Lays the label out at the position and scores it, with its leader, in the current raster window. The corner arrays
/// are left holding that layout, unless the answer needed none. The label's own footprint and feature count like any
/// other: take them out of the rasters first.
PositionCost RasterScoreTrialPosition(Eng& eng, int ilab, int ipos, const ScoreRequest& request = {});

/// For a caller that knows the labels under the plain footprint already, from a scoring of the same position against
/// the label raster as it is: lays the label out as a scoring in `ScoreMode::Labels` would, and so leaves the corner
/// arrays and the position's stored box as that scoring leaves them, but scans nothing. Tells whether the footprint
/// covers another label, which is whether `known` has labels under it or the layout fails. A position with a leader,
/// whose leader is scored too, is scored.
bool CoversLabelsAsKnown(Eng& eng, int ilab, int ipos, const PositionCost& known);

/// Scores the leader of a position that has an `ftrAnchor`, and nothing else. The expanded footprint has the leader's
/// centre line, and each further buffer level a quarter of its width.
PositionCost RasterScoreCallout(Eng& eng, int ilab, int ipos, int variant = c_plainFootprint);

/// Scores the shape that is in the corner arrays on the local grid of the label's area, by the costs of
/// `g_areaGenMode`. Returns `g_rasterScore`, which starts from 0, as `g_rasterBlocked` does.
int32_t RasterScorePositionByShape(Eng& eng, int ilab, int ipos);

/// The cost of the features under the position, computed once; 0 when the label's feature is not active. The caller has
/// taken that feature and the paired label's out of the raster.
int32_t TrlPsn_PairedRasterScore(Eng& eng, int ilab, int ipos);

/// A sum over the label raster times the weight of label overlaps, at most `c_maxScore`.
int32_t SaturatingMul(const Eng& eng, int32_t overlap);

}  // namespace pondra

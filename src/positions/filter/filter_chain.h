#pragma once

#include <cstdint>

// The filters raise the `geomRank` of each trial position by its conflicts and shortcomings. Each placement kind has a
// chain of steps; no step ever lowers a rank.

namespace pondra {

class Eng;

/// Which of a label's positions the filters rank.
enum class FilterMode : int32_t {
  All = 0,
  AfterDeletion = 1,     ///< Conflicts can only have gone: those that do not have the best rank.
  AfterRestoration = 2,  ///< Conflicts can only have come: those that do not have the worst.
};

/// Whether the chain of a point label may make its positions anew.
enum class PointRegeneration : bool { No, Allowed };

/// Runs the chain of the label's kind and sets its `TopRankPositionCount`. A label that is left with few valid
/// positions gets some of the least bad ones back. A label without positions is left alone.
void FilterLabelTrialPositions(Eng& eng, int ilab, FilterMode mode = FilterMode::All,
                               PointRegeneration regeneration = PointRegeneration::No);

/// The steps with which the chains begin: the map's border, the barriers and the point symbols.
void RankPositionsBySurroundings(Eng& eng, int ilab, FilterMode mode);

/// The steps with which they end: the balance of the split where the label can shift, the stacking limits and
/// `geomScore`.
void RankPositionsByForm(Eng& eng, int ilab, FilterMode mode);

/// The chain of line labels, which is just these two.
void FilterLineLabelPositions(Eng& eng, int ilab, FilterMode mode);

}  // namespace pondra

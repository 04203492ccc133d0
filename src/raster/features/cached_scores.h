#pragma once

#include <cstdint>
#include <optional>

#include "engine/store/placement_kind.h"

// While `g_partModeScoreCaching` is on, a trial position keeps the cost of the features under it. `slot` is the variant
// of the footprint: 0 the plain one, 1 the expanded one. No other variant is ever cached.

namespace pondra {

class Eng;

/// What the cache knows of a score.
enum class ScoreKnowledge : int8_t {
  None = 0,
  Exact = 1,
  Bound = 2,  ///< The true score is at least this: its scan stopped at the cut-off, or it was too large to store.
};

struct CachedScore {
  ScoreKnowledge knowledge = ScoreKnowledge::None;
  int32_t score = 0;  ///< 0 when nothing is known.
};

/// Whether caching is on and the position is of a kind that is cached. Labels of very many parts are not.
bool ArePositionScoresCached(const Eng& eng, int ilab, int ipos);

/// Keeps a score, if the position is cached. `pruned` says that its scan stopped at the cut-off.
void StorePartModeScore(Eng& eng, int ilab, int ipos, int slot, int32_t score, bool pruned);

CachedScore LookupPartModeScore(const Eng& eng, int ilab, int ipos, int slot);

/// Forget one score, or all those of a label. A new position reads as an exact 0 until this is done.
void InvalidatePartModeScore(Eng& eng, int ilab, int ipos, int slot);
void InvalidatePartModeScores(Eng& eng, int ilab);

/// Forgets the scores of the labels whose positions may lie over feature `iftr`, or of all labels for feature 0. Given
/// a kind, it forgets those of the labels of that kind instead, wherever they are.
void InvalidateScoresNearFeature(Eng& eng, int iftr, std::optional<PlacementKind> kind = std::nullopt);

}  // namespace pondra

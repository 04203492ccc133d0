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

/// While it lives, `InvalidateScoresNearFeature` works out the extent of a street label's trial positions once and
/// keeps it: laying out every street label again for each feature that changes grows with the square of the map. It is
/// for a pass that leaves the positions, the path and the measures of each street label as they are, except where it
/// says so with `StreetExtentsUnsettled`. The labels whose scores are forgotten are the same as without it.
class [[nodiscard]] StreetExtentsRemembered {
 public:
  explicit StreetExtentsRemembered(Eng& eng);
  ~StreetExtentsRemembered();
  StreetExtentsRemembered(const StreetExtentsRemembered&) = delete;
  StreetExtentsRemembered& operator=(const StreetExtentsRemembered&) = delete;

 private:
  Eng& m_eng;
  bool m_wasRemembering;
};

/// While it lives, the labels of features `first` and `second`, and of any feature made meanwhile, change: their
/// extents are worked out afresh each time and not kept, and when it ends, what was kept of them is dropped. For
/// joining two streets into a new one.
class [[nodiscard]] StreetExtentsUnsettled {
 public:
  StreetExtentsUnsettled(Eng& eng, int first, int second);
  ~StreetExtentsUnsettled();
  StreetExtentsUnsettled(const StreetExtentsUnsettled&) = delete;
  StreetExtentsUnsettled& operator=(const StreetExtentsUnsettled&) = delete;

 private:
  Eng& m_eng;
};

}  // namespace pondra

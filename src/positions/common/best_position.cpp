#include "positions/common/best_position.h"

#include <optional>

#include "engine/labels/label_pairs.h"
#include "engine/paths/working_path_state.h"
#include "engine/paths/working_paths.h"
#include "engine/run/map_extent.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/position_accessors.h"
#include "layout/path/base_path.h"
#include "layout/shape_cache.h"
#include "positions/common/overlap_significance.h"
#include "positions/common/position_choice.h"
#include "raster/cost/position_cost.h"
#include "support/numeric.h"
#include "text/fitting/label_predicates.h"

namespace pondra {
namespace {

/// The pass in which a label that may have a leader goes by the features under it alone.
constexpr int c_featuresOnlyPass = 1;
/// The largest distance between the labels of a pair, in percent of their boundary.
constexpr int c_maxPairOffset = 100;

/// What all selectors share: the label made ready for scoring, and the walk through its positions rank by rank.
class Selection {
 public:
  /// `kind` is that of the selector, which need not be the label's. A `best` of 0 is replaced by the position with the
  /// least `geomScore`.
  Selection(Eng& eng, PlacementKind kind, int ilab, int maxRank, int best)
      : eng(eng),
        kind(kind),
        ilab(ilab),
        best(best),
        m_label(LabelObject(eng, ilab)),
        m_maxRank(maxRank),
        m_workTable(eng, ilab, !IsCurvedText()) {
    if (IsCurvedText() && (kind == PlacementKind::Area || LabelFeatureKind(eng, ilab) == PlacementKind::Line)) {
      ExtractFeatureSubPath(eng, ilab, SubPathForm::ForReading);
      SetWorkingLabelPosition(eng, ilab);
    }
    if (best == 0) this->best = MinimumPositionScore(eng, ilab, 1, m_label.PositionCount()).ipos;
  }

  ~Selection() {
    if (UsesPaths()) eng.workingPaths().ResetWorkingLabelState();
  }

  /// Calls `offer(ipos)` for the positions of each rank in turn; it tells whether the position is a candidate. After a
  /// rank that had one, the walk ends if `isSettled()`.
  template <class Offer, class IsSettled>
  void Walk(Offer offer, IsSettled isSettled) {
    for (m_rank = 0; m_rank <= m_maxRank; ++m_rank) {
      bool hadCandidate = false;
      for (int ipos = 1; ipos <= m_label.PositionCount(); ++ipos) {
        if (Position(ipos).geomRank == m_rank && offer(ipos)) hadCandidate = true;
        if (finished) return;
      }
      if (hadCandidate && isSettled()) return;
    }
  }

  /// Whether the walk has positions left to offer after the rank that it has reached. Once it has none, whether it is
  /// settled changes nothing.
  bool HasLaterRanks() const {
    for (int ipos = 1; ipos <= m_label.PositionCount(); ++ipos) {
      const int rank = Position(ipos).geomRank;
      if (rank > m_rank && rank <= m_maxRank) return true;
    }
    return false;
  }

  const TrialPosition& Position(int ipos) const { return m_label.Position(ipos); }

  Eng& eng;
  const PlacementKind kind;
  const int ilab;
  int best;
  bool finished = false;  ///< Ends the walk in the middle of a rank.

 private:
  bool UsesPaths() const { return kind == PlacementKind::Line || kind == PlacementKind::Area; }
  bool IsCurvedText() const { return UsesPaths() && IsLabelAlignFlag5(eng, ilab); }

  const RawLabel& m_label;
  int m_maxRank;
  int m_rank = 0;  ///< The rank that the walk has reached.
  LabelWorkTableGuard m_workTable;
};

/// The complete score without a cut-off; with one, a score that is exact only up to it.
PositionCost Score(Eng& eng, int ilab, int ipos, int variant, std::optional<int32_t> cutoff = std::nullopt) {
  return RasterScoreTrialPosition(eng, ilab, ipos,
                                  {.mode = cutoff ? ScoreMode::FullWithCutoff : ScoreMode::Full,
                                   .cutoff = cutoff.value_or(c_noCutoff),
                                   .variant = variant,
                                   .growPlainFootprint = variant == c_expandedFootprint});
}

int SelectByOneScore(Eng& eng, PlacementKind kind, int ilab, int maxRank, int best) {
  if (LabelPositionCount(eng, ilab) == 0) return best;
  Selection selection(eng, kind, ilab, maxRank, best);

  // The first position of a point is scored like the later ones, which for a strict buffer leaves `geomScore` out.
  const auto firstCutoff = kind == PlacementKind::Point ? std::optional(c_noCutoff) : std::nullopt;
  std::optional<ScoredPosition> leader;
  const auto offer = [&](int ipos) {
    if (!leader) {
      leader = {ipos, Score(eng, ilab, ipos, c_plainFootprint, firstCutoff).total};
    } else if (selection.Position(ipos).geomScore <= leader->score) {
      const ScoredPosition candidate{ipos, Score(eng, ilab, ipos, c_plainFootprint, leader->score - 1).total};
      if (IsBetterPosition(eng, ilab, candidate, *leader, leader->score)) leader = candidate;
    }
    return true;
  };
  selection.Walk(offer, [&] { return kind != PlacementKind::Line; });
  return leader ? leader->ipos : selection.best;
}

/// Keeps the best position by the score of the plain footprint, then `geomScore`, then the score of the expanded
/// footprint.
class TwoScoreContest {
 public:
  explicit TwoScoreContest(Selection& selection) : m_selection(selection) {}

  /// Whether a position is worth scoring: no score is below its `geomScore`.
  bool MayWin(int ipos) const {
    if (!m_hasLeader) return true;
    const int32_t geomScore = m_selection.Position(ipos).geomScore;
    return geomScore <= m_plain.total && (m_selection.kind == PlacementKind::Point || geomScore < m_expanded);
  }

  /// Makes `ipos` the best if it is, and tells so. `score(variant, cutoff)` scores it, and `winsTie()` decides when it
  /// equals the best in everything.
  template <class Scorer, class TieBreak>
  bool Offer(int ipos, Scorer score, TieBreak winsTie) {
    const PositionCost plain = score(c_plainFootprint, m_hasLeader ? std::optional(m_plain.total) : std::nullopt);
    const ScoredPosition candidate{ipos, plain.total};
    const ScoredPosition leader{m_selection.best, m_plain.total};
    if (!m_hasLeader || IsBetterPosition(m_selection.eng, m_selection.ilab, candidate, leader, leader.score)) {
      return Accept(ipos, plain, score(c_expandedFootprint, std::nullopt).total);
    }
    if (!IsAtLeastAsGoodPosition(m_selection.eng, m_selection.ilab, candidate, leader)) return false;

    const int32_t expanded = score(c_expandedFootprint, m_expanded - 1).total;
    return (expanded < m_expanded || (expanded == m_expanded && winsTie())) && Accept(ipos, plain, expanded);
  }

  /// The same when the earlier position keeps a tie.
  template <class Scorer>
  bool Offer(int ipos, Scorer score) {
    return MayWin(ipos) && Offer(ipos, score, [] { return false; });
  }

  const PositionCost& plain() const { return m_plain; }
  int32_t expanded() const { return m_expanded; }

  /// The plain cost of the best position, when it was scored to the end.
  std::optional<PositionCost> ExactPlainCost() const {
    return m_hasLeader && !m_plain.pruned ? std::optional(m_plain) : std::nullopt;
  }

 private:
  bool Accept(int ipos, const PositionCost& plain, int32_t expanded) {
    m_selection.best = ipos;
    m_plain = plain;
    m_expanded = expanded;
    return m_hasLeader = true;
  }

  Selection& m_selection;
  bool m_hasLeader = false;
  PositionCost m_plain;
  int32_t m_expanded = 0;
};

ScoredChoice SelectByTwoScores(Eng& eng, PlacementKind kind, StopMode stopMode, int ilab, int maxRank, int best) {
  if (LabelPositionCount(eng, ilab) == 0) return {.ipos = best, .plainCost = std::nullopt};
  Selection selection(eng, kind, ilab, maxRank, best);
  TwoScoreContest contest(selection);

  std::optional<bool> overlapMatters;  // Of the best position, once it has been asked.
  const auto offer = [&](int ipos) {
    const auto score = [&](int variant, std::optional<int32_t> cutoff) {
      return Score(eng, ilab, ipos, variant, cutoff);
    };
    if (contest.Offer(ipos, score)) {
      overlapMatters.reset();
      selection.finished = kind == PlacementKind::Point && contest.expanded() == 0;
    }
    return true;
  };
  // Counting the cells of a large label that other labels cover costs far more than scoring it: that is left for a
  // walk that it can still end.
  const auto isClearOfLabels = [&] {
    if (contest.plain().labelSum <= 0 || (!IsPlainRun(eng) && !selection.HasLaterRanks())) return true;
    if (!overlapMatters) overlapMatters = IsLabelOverlapSignificant(eng, ilab, selection.best);
    return !*overlapMatters;
  };
  const auto isSettled = [&] {
    if (stopMode == StopMode::AtFirstRank) return true;
    if (kind == PlacementKind::Point) return contest.plain().featureSum == 0 && isClearOfLabels();
    return kind == PlacementKind::AreaAsPoint && isClearOfLabels();
  };
  selection.Walk(offer, isSettled);
  return {.ipos = selection.best, .plainCost = contest.ExactPlainCost()};
}

PositionCost SumOfCosts(const PositionCost& a, const PositionCost& b) {
  return {SaturatingAdd(a.total, b.total), SaturatingAdd(a.featureSum, b.featureSum),
          SaturatingAdd(a.labelSum, b.labelSum)};
}

/// Places the labels on either side of a boundary together: opposite each other if they overlap no label so, and
/// otherwise ever farther apart.
PairChoice SelectPair(Eng& eng, StopMode stopMode, int ilab, int partner, int maxRank, int best) {
  if (LabelPositionCount(eng, ilab) == 0) return {best};
  Selection selection(eng, PlacementKind::Area, ilab, maxRank, best);
  TwoScoreContest contest(selection);
  const bool partnerHasPositions = LabelPositionCount(eng, partner) > 0;

  int offset = 0;
  int partnerBest = 0;
  const auto offer = [&](int ipos) {
    const int opposite = FindPositionByPsnIdOffset(eng, partner, ilab, ipos, offset);
    if (partnerHasPositions &&
        (opposite == 0 || PositionAt(eng, partner, opposite).geomRank > selection.Position(ipos).geomRank)) {
      return false;
    }
    const auto score = [&](int variant, std::optional<int32_t>) {
      const PositionCost own = Score(eng, ilab, ipos, variant);
      return opposite == 0 ? own : SumOfCosts(own, Score(eng, partner, opposite, variant));
    };
    if (contest.Offer(ipos, score)) partnerBest = opposite;
    return true;
  };

  for (; offset <= c_maxPairOffset; offset += eng.quality().iqlt_ar2) {
    selection.Walk(offer, [&] { return stopMode == StopMode::AtFirstRank; });
    if (!partnerHasPositions || (partnerBest != 0 && contest.plain().labelSum == 0)) break;
  }
  return {selection.best, partnerBest};
}

bool LeaderCrossesFeatures(Eng& eng, int ilab, int ipos) {
  return LabelFeatureKind(eng, ilab) == PlacementKind::Point && PositionAt(eng, ilab, ipos).ftrAnchor.Exists() &&
         RasterScoreCallout(eng, ilab, ipos).featureSum > 0;
}

/// The cost of the features under a footprint, as its total.
PositionCost ScoreFeaturesOnly(Eng& eng, int ilab, int ipos, int variant) {
  const ScoreRequest request{
      .mode = ScoreMode::Features, .variant = variant, .growPlainFootprint = variant == c_expandedFootprint};
  return {.total = RasterScoreTrialPosition(eng, ilab, ipos, request).featureSum};
}

int SelectNearCentre(Eng& eng, PlacementKind kind, int divertMode, int ilab, int maxRank, int best) {
  if (LabelPositionCount(eng, ilab) == 0) return best;
  Selection selection(eng, kind, ilab, maxRank, best);
  TwoScoreContest contest(selection);
  const bool featuresOnly = divertMode == c_featuresOnlyPass;

  const Point2D centre = EnvelopeCentre(eng.mapExtent());
  const auto distanceOf = [&](int ipos) { return PointDistanceSquared(centre, selection.Position(ipos).cnt); };
  const auto offer = [&](int ipos) {
    if (featuresOnly && kind == PlacementKind::Point && LeaderCrossesFeatures(eng, ilab, ipos)) return false;
    const auto score = [&](int variant, std::optional<int32_t>) {
      return featuresOnly ? ScoreFeaturesOnly(eng, ilab, ipos, variant) : Score(eng, ilab, ipos, variant);
    };
    contest.Offer(ipos, score, [&] { return distanceOf(ipos) < distanceOf(selection.best); });
    return true;
  };
  selection.Walk(offer, [&] { return kind == PlacementKind::Point && contest.expanded() == 0; });
  return selection.best;
}

}  // namespace

int SelectBestLinePosition(Eng& eng, int ilab, int maxRank, int best) {
  return SelectByOneScore(eng, PlacementKind::Line, ilab, maxRank, best);
}

int SelectBestAreaPosition(Eng& eng, int ilab, int maxRank, int best) {
  return SelectByOneScore(eng, PlacementKind::Area, ilab, maxRank, best);
}

int SelectBestPointPosition(Eng& eng, int divertMode, int ilab, int maxRank, int best) {
  if (BoxWithinMaxOffset(eng, ilab)) return SelectBestPointPositionNearCentre(eng, divertMode, ilab, maxRank, best);
  return SelectByOneScore(eng, PlacementKind::Point, ilab, maxRank, best);
}

int SelectBestAreaPointPosition(Eng& eng, int divertMode, int ilab, int maxRank, int best) {
  if (BoxWithinMaxOffset(eng, ilab)) return SelectBestAreaPointPositionNearCentre(eng, divertMode, ilab, maxRank, best);
  return SelectByOneScore(eng, PlacementKind::AreaAsPoint, ilab, maxRank, best);
}

int SelectBestLinePositionByTwoScores(Eng& eng, StopMode stopMode, int ilab, int maxRank, int best) {
  return SelectByTwoScores(eng, PlacementKind::Line, stopMode, ilab, maxRank, best).ipos;
}

ScoredChoice SelectScoredLinePositionByTwoScores(Eng& eng, StopMode stopMode, int ilab, int maxRank, int best) {
  return SelectByTwoScores(eng, PlacementKind::Line, stopMode, ilab, maxRank, best);
}

PairChoice SelectBestAreaPositionByTwoScores(Eng& eng, StopMode stopMode, int ilab, int maxRank, int best) {
  if (const int partner = PairedLabel(eng, ilab)) return SelectPair(eng, stopMode, ilab, partner, maxRank, best);
  return {SelectByTwoScores(eng, PlacementKind::Area, stopMode, ilab, maxRank, best).ipos};
}

int SelectBestPointPositionByTwoScores(Eng& eng, StopMode stopMode, int divertMode, int ilab, int maxRank, int best) {
  if (BoxWithinMaxOffset(eng, ilab)) return SelectBestPointPositionNearCentre(eng, divertMode, ilab, maxRank, best);
  return SelectByTwoScores(eng, PlacementKind::Point, stopMode, ilab, maxRank, best).ipos;
}

int SelectBestAreaPointPositionByTwoScores(Eng& eng, StopMode stopMode, int divertMode, int ilab, int maxRank,
                                           int best) {
  if (BoxWithinMaxOffset(eng, ilab)) return SelectBestAreaPointPositionNearCentre(eng, divertMode, ilab, maxRank, best);
  return SelectByTwoScores(eng, PlacementKind::AreaAsPoint, stopMode, ilab, maxRank, best).ipos;
}

int SelectBestPointPositionNearCentre(Eng& eng, int divertMode, int ilab, int maxRank, int best) {
  return SelectNearCentre(eng, PlacementKind::Point, divertMode, ilab, maxRank, best);
}

int SelectBestAreaPointPositionNearCentre(Eng& eng, int divertMode, int ilab, int maxRank, int best) {
  return SelectNearCentre(eng, PlacementKind::AreaAsPoint, divertMode, ilab, maxRank, best);
}

bool IsBetterPosition(const Eng& eng, int ilab, ScoredPosition candidate, ScoredPosition best, int32_t bound) {
  if (candidate.score != best.score) return candidate.score < best.score;
  const int32_t geomScore = PositionAt(eng, ilab, candidate.ipos).geomScore;
  const int32_t bestGeomScore = PositionAt(eng, ilab, best.ipos).geomScore;
  return geomScore != bestGeomScore ? geomScore < bestGeomScore : candidate.score < bound;
}

bool IsAtLeastAsGoodPosition(const Eng& eng, int ilab, ScoredPosition candidate, ScoredPosition best) {
  if (candidate.score != best.score) return candidate.score < best.score;
  return PositionAt(eng, ilab, candidate.ipos).geomScore <= PositionAt(eng, ilab, best.ipos).geomScore;
}

}  // namespace pondra

#include "positions/street/passes/short_pieces.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/labels/label_order.h"
#include "engine/labels/label_status.h"
#include "engine/labels/priority_buckets.h"
#include "engine/paths/working_path_state.h"
#include "engine/run/callbacks.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "engine/store/position_accessors.h"
#include "features/connection/connection_records.h"
#include "features/connection/label_ranges.h"
#include "features/connection/link_columns.h"
#include "features/obstacles/cell_index.h"
#include "features/obstacles/obstacle_groups.h"
#include "layout/label_work_record.h"
#include "positions/common/label_generation.h"
#include "positions/common/length_order.h"
#include "positions/common/position_choice.h"
#include "positions/filter/filter_chain.h"
#include "positions/street/passes/piece_joins.h"
#include "positions/street/prepare/line_end_measures.h"
#include "raster/cost/position_cost.h"
#include "raster/cost/score_state.h"
#include "raster/features/cached_scores.h"
#include "raster/features/feature_raster.h"
#include "raster/labels/label_raster.h"
#include "support/numeric.h"
#include "text/fitting/label_links.h"
#include "text/fitting/label_predicates.h"
#include "text/measure/alignment.h"
#include "text/measure/characters/word_widths.h"
#include "text/measure/current_label.h"
#include "text/measure/derived_parameters.h"
#include "text/measure/label_dimensions.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

// A piece is short when its street is no longer than this many times the width of its words.
constexpr double c_shortPieceFactor = 3.5;
constexpr double c_shortStretchablePieceFactor = 4.0;  ///< For words whose spacing may stretch.

/// A joined street on which its label fits this often is better labelled twice, on its pieces.
constexpr int32_t c_repeatedLabelCount = 2;

/// The sides of a link: a label whose street goes on at its end links to the one whose street starts there.
constexpr int c_linkedAtEnd = 2;
constexpr int c_linkedAtStart = 1;

/// A joined street stands only when its labels fit as they are.
constexpr int c_worstJoinedRank = c_worstValidRank;

/// What is given to the pieces, and to a joined street that is given up.
constexpr EDelLabReason c_joinedAway = EDelLabReason::Temporary;
constexpr EDelLabReason c_labelJoinedAway = EDelLabReason::StreetConnection;

/// The working paths may hold a label of a street that the joining adds or removes.
void ForgetWorkingLabel(Eng& eng) { eng.workingPaths().ResetWorkingLabelState(); }

std::vector<int> LabelsOfFeature(const Eng& eng, int iftr) {
  std::vector<int> labels;
  for (int place = 1; place <= FeatureLabelCount(eng, iftr); ++place) {
    if (const int ilab = NthLabelOfFeature(eng, iftr, place); ilab >= 1) labels.push_back(ilab);
  }
  return labels;
}

/// The width of the label's words, at the current size and without spaces, as its work record holds it.
double WordsWidth(Eng& eng, int ilab) {
  LoadLabelWorkRecord(eng, ilab, OutlineCase::Placing);
  return TotalWordWidth(eng, WordSpaces::Without);
}

bool IsShortPiece(Eng& eng, int ilab) {
  const double length = FeatureLength(eng, LabelFeatureIndex(eng, ilab));
  const double factor = iprm_rb_lab_stretch_wrd_spc(eng, ilab) ? c_shortStretchablePieceFactor : c_shortPieceFactor;
  return length <= factor * WordsWidth(eng, ilab);
}

/// A piece may be joined only when it carries its one label, not repeated along it.
bool IsJoinablePiece(const Eng& eng, int ilab) {
  return FeatureLabelCount(eng, LabelFeatureIndex(eng, ilab)) == 1 && !HasRepeatedFeatureLabels(eng, ilab) &&
         IsLabelActive(eng, ilab) && IsLaidAlongStreet(eng, ilab);
}

/// Two pieces of one street whose labels are linked end to start.
struct PiecePair {
  int head = 0;  ///< The label whose street ends where the other's starts.
  int tail = 0;
};

std::optional<PiecePair> FindShortPiecePair(Eng& eng, int ilab) {
  if (!IsLaidAlongStreet(eng, ilab)) return std::nullopt;
  const std::optional<WrappedLink> toTail = GetLinkedLabelWrapped(eng, ilab);
  if (!toTail || toTail->side != c_linkedAtEnd) return std::nullopt;
  const int tail = toTail->label;
  const std::optional<WrappedLink> toHead = GetLinkedLabelWrapped(eng, tail);
  if (!toHead) return std::nullopt;
  CheckHalt(eng);

  if (!IsShortPiece(eng, ilab) || !IsShortPiece(eng, tail)) return std::nullopt;
  if (!IsJoinablePiece(eng, ilab) || !IsJoinablePiece(eng, tail)) return std::nullopt;
  if (toHead->side != c_linkedAtStart || toHead->label != ilab) return std::nullopt;
  return PiecePair{ilab, tail};
}

/// How the labels of the pieces stand now, which the joined street's labels must match.
struct PieceForms {
  int maxAbbreviation = 0;  ///< The least of their abbreviation levels.
  bool bothSplit = false;
};

PieceForms FormsOf(const Eng& eng, PiecePair pair) {
  const auto isSplit = [&](int ilab) {
    const int ipos = ChosenPosition(eng, ilab);
    return ipos >= 1 && PositionAt(eng, ilab, ipos).splId != c_unsplit;
  };
  const auto abbreviation = [&](int ilab) { return PositionLayout(eng, ilab, ChosenPosition(eng, ilab)).abbId; };
  return {std::min(abbreviation(pair.head), abbreviation(pair.tail)), isSplit(pair.head) && isSplit(pair.tail)};
}

void GiveUpFeature(Eng& eng, int iftr) {
  SetFeatureDelCode(eng, iftr, c_joinedAway);
  DeleteFeatureLabels(eng, iftr, c_labelJoinedAway);
}

/// Whether the street's label, and any copies, fit along it more than once.
bool CarriesRepeatedLabel(Eng& eng, int iftr) {
  int32_t repetitions = 0;
  for (const int ilab : LabelsOfFeature(eng, iftr)) {
    FeatureLength(eng, iftr);
    repetitions = std::max(repetitions, CountLabelRepetitions(eng, ilab));
    if (repetitions >= c_repeatedLabelCount) return true;
  }
  return false;
}

void RetirePiece(Eng& eng, int iftr) {
  SetFeatureDelCode(eng, iftr, c_joinedAway);
  DerasteriseFeature(eng, FeatureRasterMode::Erase, iftr, EraseRecord::None);
  DeleteFeatureLabels(eng, iftr, c_labelJoinedAway);
}

int CountValidPositions(const Eng& eng, int ilab) {
  int count = 0;
  for (int ipos = 1; ipos <= LabelPositionCount(eng, ilab); ++ipos) count += PositionAt(eng, ilab, ipos).IsValid();
  return count;
}

bool RegenerateLabels(Eng& eng, const std::vector<int>& labels) {
  bool& caching = eng.scoreState().g_partModeScoreCaching;
  const bool wasCaching = caching;
  for (const int ilab : labels) {
    caching = false;
    GetLabelTrialPositions(eng, ilab);
    if (wasCaching) {
      caching = true;
      InvalidatePartModeScores(eng, ilab);
    }
    if (LabelPositionCount(eng, ilab) == 0) return false;
  }
  return true;
}

bool FilterLabels(Eng& eng, const std::vector<int>& labels) {
  ForgetWorkingLabel(eng);
  for (const int ilab : labels) {
    FilterLabelTrialPositions(eng, ilab, FilterMode::AfterDeletion);
    if (CountValidPositions(eng, ilab) == 0) return false;
  }
  return true;
}

/// Places each label where it covers nothing, in no shorter form than the pieces had.
bool PlaceLabels(Eng& eng, int iftr, const std::vector<int>& labels, const PieceForms& forms) {
  ForgetWorkingLabel(eng);
  DerasteriseFeature(eng, FeatureRasterMode::EraseInFull, iftr, EraseRecord::Keep);
  bool placed = true;
  for (const int ilab : labels) {
    const int ipos = MoveLabelToBestPosition(eng, ilab, StopMode::AtFirstRank, c_worstJoinedRank,
                                             eng.quality().num_pasx_gop, ChosenPosition(eng, ilab));
    const PositionCost cost = RasterScoreTrialPosition(eng, ilab, ipos, {.mode = ScoreMode::Rasters, .cutoff = 0});
    const TrialPosition& position = PositionAt(eng, ilab, ipos);
    placed = cost.featureSum == 0 && cost.labelSum == 0 && position.layout->abbId <= forms.maxAbbreviation &&
             (forms.bothSplit || position.splId == c_unsplit);
    if (!placed) break;
    Lab_AddToRaster(eng, ilab, ipos, GetLabelRasterGeometryMode(eng));
  }
  RasteriseFeature(eng, iftr, FeatureRasterMode::AddInFull);
  return placed;
}

void RestoreStreetPiece(Eng& eng, int iftr, int ilab) {
  SetFeatureDelCode(eng, iftr, EDelLabReason::Active);
  UndeleteLabel(eng, ilab);
  RasteriseFeature(eng, iftr, FeatureRasterMode::Add);
  Lab_AddToRaster(eng, ilab, ChosenPosition(eng, ilab), GetLabelRasterGeometryMode(eng));
}

void RestoreStreetPiecePair(Eng& eng, int headFeature, int head, int tailFeature, int tail) {
  RestoreStreetPiece(eng, headFeature, head);
  RestoreStreetPiece(eng, tailFeature, tail);
}

/// What became of one attempt.
enum class JoinOutcome { Done, Failed };

/// Joins the pieces of the pair into a new street, and keeps it when its labels fit. `Failed` when the run's error
/// code was set, which ends the joining.
JoinOutcome JoinPiecePair(Eng& eng, PiecePair pair) {
  const PieceForms forms = FormsOf(eng, pair);
  const int headFeature = LabelFeatureIndex(eng, pair.head);
  const int tailFeature = LabelFeatureIndex(eng, pair.tail);
  const int32_t numFeatures = FeatureCount(eng);
  const StreetExtentsUnsettled unsettled(eng, headFeature, tailFeature);

  ForgetWorkingLabel(eng);
  const int junction = JoinFeatureAtEnd(eng, {headFeature, FeatureEnd::Last}, {tailFeature, FeatureEnd::First});
  if (junction == 0) return JoinOutcome::Done;
  const int joined = FeatureCount(eng);
  if (IsEngineErrorSet(eng)) {
    if (joined > numFeatures) GiveUpFeature(eng, joined);
    return JoinOutcome::Failed;
  }

  if (CarriesRepeatedLabel(eng, joined)) {
    GiveUpFeature(eng, joined);
    return JoinOutcome::Done;
  }
  SaveConnectionState(eng);
  if (IsEngineErrorSet(eng)) {
    GiveUpFeature(eng, joined);
    return JoinOutcome::Failed;
  }

  RetirePiece(eng, headFeature);
  RetirePiece(eng, tailFeature);
  ForgetWorkingLabel(eng);
  RenumberJoinedFeatureRefs(eng, joined, headFeature, tailFeature, junction);

  const std::vector<int> labels = LabelsOfFeature(eng, joined);
  // Each measure works on the label's own path, also at an end without a junction, and the readers of the measures
  // take them in the order of reading, as for every other street.
  for (const int ilab : labels) MeasureLineEndJunctionsForReading(eng, ilab);
  RasteriseFeature(eng, joined, FeatureRasterMode::Add);
  ForgetWorkingLabel(eng);

  const bool fits =
      RegenerateLabels(eng, labels) && FilterLabels(eng, labels) && PlaceLabels(eng, joined, labels, forms);
  if (!fits) {
    DerasteriseFeature(eng, FeatureRasterMode::Erase, joined, EraseRecord::None);
    RestoreConnectionState(eng);
    RestoreStreetPiecePair(eng, headFeature, pair.head, tailFeature, pair.tail);
    GiveUpFeature(eng, joined);
  }
  ForgetWorkingLabel(eng);
  return JoinOutcome::Done;
}

void JoinEveryShortPiecePair(Eng& eng) {
  // Each feature that changes forgets the scores of the labels near it; only the labels of the pieces and of the joined
  // street change meanwhile, so the extents of the others are kept.
  std::optional<StreetExtentsRemembered> streetExtents;
  if (!IsPlainRun(eng)) streetExtents.emplace(eng);
  // Labels of the streets that are joined on the way are not visited.
  const int32_t numLabels = LabelCount(eng);
  for (int ilab = 1; ilab <= numLabels; ++ilab) {
    const std::optional<PiecePair> pair = FindShortPiecePair(eng, ilab);
    if (pair && JoinPiecePair(eng, *pair) == JoinOutcome::Failed) break;
  }
}

/// The joined streets have labels of their own, whose neighbours are yet to be found.
void RefreshStreetLabelRanges(Eng& eng) {
  for (const PlacementKind kind : c_reportedKinds) {
    const int32_t numListed = IndexFeaturesOfKindByCell(eng, kind);
    for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
      if (IsFeaturePurged(eng, iftr) || FeatureKind(eng, iftr) != PlacementKind::Street) continue;
      for (const int ilab : LabelsOfFeature(eng, iftr)) {
        const int streetClass = LabelAlgForKind5(eng, ilab);
        if (IsStreetOnLine(streetClass)) {
          FindKindLabelRangeInZoneOrdered(eng, ilab, kind, numListed);
        } else if (IsStreetBesideLine(streetClass)) {
          FindKindLabelRangeInZone(eng, ilab, kind, numListed);
        }
      }
    }
  }
}

void RefreshLabelOrder(Eng& eng) {
  ResetLabelOrder(eng);
  const LabelStore& store = eng.labelStore();
  if (store.m_numLabsOfKind[PlacementKind::Line] >= 2) SortLabelsByFeatureLength(eng);
  if (store.m_numLabsOfKind[PlacementKind::Street] >= 2) SortStreetLabelsByFeatureLength(eng);
}

}  // namespace

int32_t CountLabelRepetitions(Eng& eng, int ilab) {
  SelectCurrentLabel(eng, ilab);
  const double interval = rprm_rb_lab_rpt_int_min(eng, ilab);
  if (interval == 0.0) return 1;
  MeasureLabel(eng, ilab);
  const double width = WordsWidth(eng, ilab);
  return TruncateToInt(eng.featureStore().m_lastFtrLength / (width + std::max(width, interval)));
}

void JoinShortStreetPieces(Eng& eng) {
  if (!AnyLabelInGroup(eng, LabelGroup::Foreground)) return;

  JoinEveryShortPiecePair(eng);
  RefreshStreetLabelRanges(eng);
  RefreshLabelOrder(eng);
  BuildObstacleGroups(eng);
}

}  // namespace pondra

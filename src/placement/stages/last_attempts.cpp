#include "placement/stages/last_attempts.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/labels/label_marks.h"
#include "engine/labels/label_pairs.h"
#include "engine/labels/label_status.h"
#include "engine/paths/working_path_state.h"
#include "engine/paths/working_paths.h"
#include "engine/records/fit_scale_state.h"
#include "engine/records/generation_state.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "layout/label_work_record.h"
#include "layout/path/base_path.h"
#include "layout/shape_cache.h"
#include "model/style/font.h"
#include "model/style/placement_properties.h"
#include "positions/area/outside/area_point_score.h"
#include "positions/area/outside/around_outline.h"
#include "positions/common/label_generation.h"
#include "positions/common/position_choice.h"
#include "positions/filter/filter_chain.h"
#include "positions/filter/map_border.h"
#include "positions/line/straight/horizontal_on_line.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/cost/position_cost.h"
#include "raster/cost/score_state.h"
#include "raster/labels/label_raster.h"
#include "support/scoped_restore.h"
#include "text/fitting/fit_scale.h"
#include "text/measure/label_dimensions.h"

namespace pondra {
namespace {

constexpr double c_wholePercent = 100.0;

/// The offsets that are tried lie at least this many text heights apart.
constexpr double c_offsetStepInTextHeights = 0.5;

/// What the selectors are told outside the passes of the optimisation.
constexpr int c_noPass = 0;
constexpr int c_firstPass = 1;

// What the attempts share.

void Revive(Eng& eng, int ilab, int iftr) {
  if (!IsFeatureActive(eng, iftr)) SetFeatureDelCode(eng, iftr, EDelLabReason::Active);
  UndeleteLabel(eng, ilab);
}

void ReturnToFullSize(Eng& eng, int ilab) {
  eng.fitScale().m_widthPercent = eng.fitScale().m_heightPercent = c_wholePercent;
  MeasureLabel(eng, ilab);
  StartCompressionAndReduction(eng);
}

bool Shrink(Eng& eng, int ilab) {
  return StepCompressionOrReduction(eng, ilab, ShrinkAction::StepAndDecompress, ShrinkMode::CompressionThenReduction);
}

void DropPositions(Eng& eng, int ilab) {
  LabelObject(eng, ilab).ClearTrialPositions();
  ResetLabelPlacementState(eng, ilab);
}

bool HasValidPosition(const Eng& eng, int ilab) {
  return LabelPositionCount(eng, ilab) > 0 && TopRankPositionCount(eng, ilab) > 0;
}

int32_t OverlapAtChosenPosition(Eng& eng, int ilab) {
  return RasterScoreTrialPosition(eng, ilab, ChosenPosition(eng, ilab), {.mode = ScoreMode::Labels}).labelSum;
}

/// Writes the label into the label raster at its chosen position, or else deletes it with `code`.
void Conclude(Eng& eng, int ilab, bool placed, EDelLabReason code) {
  StopSpanRecording(eng);
  if (placed) {
    Lab_AddToRaster(eng, ilab, ChosenPosition(eng, ilab), GetLabelRasterGeometryMode(eng));
  } else {
    DeleteLabelChain(eng, ilab, code);
  }
  ReturnToFullSize(eng, ilab);
}

/// The least overlap with other labels that a search has met: 0 when it has found a free position, and nothing when it
/// has found no valid one.
using LeastOverlap = std::optional<int32_t>;

bool IsImprovedBy(const LeastOverlap& least, const LeastOverlap& overlap) {
  return overlap && (!least || overlap < least);
}

/// Whether a choice starts from the number of the position that was chosen at the size before.
enum class StartPosition : bool { None, Carried };

/// Has `generate(eng, ilab)` make the label's positions at one size after another, until the best of them is free.
template <class Generate>
LeastOverlap ShrinkUntilFree(Eng& eng, int ilab, Generate generate, StartPosition start) {
  ReturnToFullSize(eng, ilab);
  LeastOverlap least;
  int current = 0;
  do {
    LoadLabelWorkRecord(eng, ilab, OutlineCase::CharacterBoxes);
    DropPositions(eng, ilab);
    generate(eng, ilab);
    FilterLabelTrialPositions(eng, ilab);
    if (!HasValidPosition(eng, ilab)) continue;

    eng.localAreaGrid().g_areaGenMode = c_areaSearchOff;
    if (start == StartPosition::None || current > LabelPositionCount(eng, ilab)) current = 0;
    current = MoveLabelToBestPosition(eng, ilab, StopMode::AtFirstRank, c_worstValidRank, c_noPass, current);
    if (const int32_t overlap = OverlapAtChosenPosition(eng, ilab); IsImprovedBy(least, overlap)) least = overlap;
  } while (least != 0 && Shrink(eng, ilab));
  return least;
}

// Round an area.

/// The sweeps lay the label round its area at every offset and size, and more than once at each: the memo spares the
/// pushes that were made before. They also note whether any position was given a leader, since only a leader's score
/// feels the weight of the labels that it crosses.
struct AroundAreaSearch {
  AreaPushMemo memo;
  bool anyLeader = false;
};

void GenerateAroundArea(Eng& eng, int ilab, AroundAreaSearch& search) {
  GenerateAreaPointPositionsAtCentre(eng, ilab, LabelFeatureIndex(eng, ilab), &search.memo);
  for (const TrialPositionHandle& position : LabelObject(eng, ilab).Positions()) {
    if (position->ftrAnchor.Exists()) search.anyLeader = true;
  }
  RecordLabelHasPositions(eng, ilab);
  ScoreAreaPointPositions(eng, ilab);
}

/// In percent of the label's offset range.
double OffsetStep(const Eng& eng, int ilab) {
  const double range = Lab_Properties(eng, ilab)->offset.offsetRange;
  if (range == 0.0) return c_wholePercent;
  const Font& font = *Lab_Font(eng, ilab);
  const double step = font.GetSize() / range * font.heightRatio() * c_wholePercent * c_offsetStepInTextHeights;
  return std::max(eng.quality().rqlt_rgn, step);
}

LeastOverlap TryOffset(Eng& eng, int ilab, double percent, AroundAreaSearch& search) {
  eng.generation().m_positionPercent = percent;
  const auto generate = [&search](Eng& eng, int ilab) { GenerateAroundArea(eng, ilab, search); };
  return ShrinkUntilFree(eng, ilab, generate, StartPosition::None);
}

/// Whether a sweep that finds no free offset is followed by another, with leaders weighed at 0.
enum class Followed : bool { Never, WhenLeadersMade };

/// When no offset is free, ends with the one that came nearest: that is where the host shows the unplaced label. A
/// sweep that another follows need not go back there, since the next one starts each offset from full size and no
/// positions.
LeastOverlap SweepOffsets(Eng& eng, int ilab, AroundAreaSearch& search, Followed followed) {
  const double step = OffsetStep(eng, ilab);
  LeastOverlap least;
  double bestPercent = 0.0;
  for (double percent = 0.0; percent <= c_wholePercent; percent += step) {
    const LeastOverlap overlap = TryOffset(eng, ilab, percent, search);
    if (overlap == 0) return overlap;
    if (IsImprovedBy(least, overlap)) {
      least = overlap;
      bestPercent = percent;
    }
  }
  // A paired label's choice also moves its partner, which the next sweep may leave where this one put it.
  const bool isFollowed =
      !IsPlainRun(eng) && followed == Followed::WhenLeadersMade && search.anyLeader && PairedLabel(eng, ilab) == 0;
  if (least && isFollowed) return least;
  return TryOffset(eng, ilab, bestPercent, search);
}

bool FindRoomAroundArea(Eng& eng, int ilab, AroundAreaSearch& search) {
  GenerationState& generation = eng.generation();
  const ScopedRestore mode(generation.m_regenerationMode);
  const ScopedDoubleRestore percent(generation.m_positionPercent);
  const ScopedRestore leaderWeight(eng.scoreState().m_calloutOverlapWeight);
  generation.m_regenerationMode = RegenerationMode::Stepped;

  if (const LeastOverlap overlap = SweepOffsets(eng, ilab, search, Followed::WhenLeadersMade);
      !overlap || overlap == 0) {
    return overlap == 0;
  }
  // Without a leader, the sweep would make every step again to the same end: it leaves the label as this one did.
  if (!search.anyLeader && !IsPlainRun(eng)) return false;
  eng.scoreState().m_calloutOverlapWeight = 0;
  return SweepOffsets(eng, ilab, search, Followed::Never) == 0;
}

// Across a line.

/// Returns whether there is a line to lay the label on.
bool ExtractLine(Eng& eng, int ilab) {
  ExtractFeatureSubPath(eng, ilab, SubPathForm::ForReading);
  return WorkingPathPointCount(eng, c_basePathSlot) >= 2;
}

void GenerateAcrossLine(Eng& eng, int ilab) {
  if (!ExtractLine(eng, ilab)) return;
  bool recorded = false;
  GenerateLineMethod1Positions(eng, ilab, OutlineCase::CharacterBoxes, HorizontalLineMethod::OnLine, recorded);
  for (const TrialPositionHandle& position : LabelObject(eng, ilab).Positions()) position->geomRank = 0;
}

// Anywhere near the feature.

/// 0 when no position has a valid rank.
int SelectRegeneratedPosition(Eng& eng, int ilab) {
  constexpr StopMode stop = StopMode::AtFirstRank;
  constexpr int rank = c_worstValidRank;
  const bool twoScores = eng.quality().igop_lvl != 0;
  const PlacementKind kind = LabelFeatureKind(eng, ilab);
  if (kind == PlacementKind::Point) {
    return twoScores ? SelectBestPointPositionByTwoScores(eng, stop, c_firstPass, ilab, rank, 0)
                     : SelectBestPointPosition(eng, c_firstPass, ilab, rank, 0);
  }
  if (IsLineKind(kind)) {
    return twoScores ? SelectBestLinePositionByTwoScores(eng, stop, ilab, rank, 0)
                     : SelectBestLinePosition(eng, ilab, rank, 0);
  }
  return twoScores ? SelectBestAreaPositionByTwoScores(eng, stop, ilab, rank, 0).best
                   : SelectBestAreaPosition(eng, ilab, rank, 0);
}

/// Returns whether a position was found, and chosen.
bool RegenerateAtLevel(Eng& eng, int ilab, ReevaluationLevel level) {
  SetLabelFlagBit7(eng, ilab);
  ReevaluateLabelPositions(eng, ilab, level);
  if (LabelPositionCount(eng, ilab) > 0) RejectPositionsOutsideMap(eng, ilab);
  if (!HasValidPosition(eng, ilab)) return false;
  ChangeChosenPosition(eng, ilab, std::max(SelectRegeneratedPosition(eng, ilab), 1));
  return true;
}

/// Asks less and less of a position until there is one, free or not. Returns whether that came about.
bool RegenerateUntilPositioned(Eng& eng, int ilab) {
  // Every position of a level is laid out at the size of the level, which measures the label again as before, and a
  // text spread across its area comes to the same few shapes in the grid and in each test of its positions after.
  const KeptLabelMeasuresScope keptMeasures(eng, ilab);
  const SpreadShapesScope spreadShapes(eng, ilab);
  LoadLabelWorkRecord(eng, ilab, OutlineCase::CharacterBoxes);
  ReevaluationLevel level = ReevaluationLevel::InsideMap;
  while (true) {
    const bool positioned = RegenerateAtLevel(eng, ilab, level);
    if (positioned && (OverlapAtChosenPosition(eng, ilab) == 0 || !Shrink(eng, ilab))) return true;
    if (Shrink(eng, ilab)) {
      LoadLabelWorkRecord(eng, ilab, OutlineCase::CharacterBoxes);
    } else if (level == ReevaluationLevel::Untested && !positioned) {
      return false;
    } else {
      level = level == ReevaluationLevel::InsideMap ? ReevaluationLevel::MeetsMap : ReevaluationLevel::Untested;
    }
  }
}

}  // namespace

void RetryDeletedAreaLabel(Eng& eng, int ilab, EDelLabReason code, AreaPushMemo::HandedOn& handedOn) {
  const int iftr = LabelFeatureIndex(eng, ilab);
  Revive(eng, ilab, iftr);
  const FeatureRasterOutGuard featureOut(eng, iftr, FeatureRasterMode::Erase);
  AroundAreaSearch search;
  search.memo.Take(std::move(handedOn));
  const bool found = FindRoomAroundArea(eng, ilab, search);
  handedOn = search.memo.HandOn();
  Conclude(eng, ilab, found, code);
}

void RetryDeletedLineLabel(Eng& eng, int ilab, EDelLabReason code, int iftr) {
  Revive(eng, ilab, iftr);
  const FeatureRasterOutGuard featureOut(eng, iftr, FeatureRasterMode::EraseInFull);
  Conclude(eng, ilab, ShrinkUntilFree(eng, ilab, GenerateAcrossLine, StartPosition::Carried) == 0, code);
}

void RetryDeletedLabelByRegeneration(Eng& eng, int ilab) {
  const int iftr = LabelFeatureIndex(eng, ilab);
  if (IsLineKind(FeatureKind(eng, iftr)) && !ExtractLine(eng, ilab)) return;
  const bool isStreet = FeatureKind(eng, iftr) == PlacementKind::Street;
  const EDelLabReason labelCode = Lab_DelCode(eng, ilab);
  const EDelLabReason featureCode = FeatureDelCode(eng, iftr);
  const bool featureWasActive = IsFeatureActive(eng, iftr);

  if (featureWasActive) DerasteriseFeature(eng, FeatureRasterMode::Erase, iftr, EraseRecord::None);
  Revive(eng, ilab, iftr);
  if (isStreet) SetFeatureKind(eng, iftr, PlacementKind::Line);
  ReturnToFullSize(eng, ilab);
  while (Shrink(eng, ilab)) continue;

  const bool placed = RegenerateUntilPositioned(eng, ilab);
  if (!placed) DropPositions(eng, ilab);
  Conclude(eng, ilab, placed, labelCode);

  // A street is drawn as one, but its label keeps the layout of a line's.
  if (isStreet) SetFeatureKind(eng, iftr, PlacementKind::Street);
  if (placed || featureWasActive) {
    RasteriseFeature(eng, iftr, FeatureRasterMode::Add);
  } else {
    SetFeatureDelCode(eng, iftr, featureCode);
  }
  if (isStreet && placed) SetFeatureKind(eng, iftr, PlacementKind::Line);
}

}  // namespace pondra

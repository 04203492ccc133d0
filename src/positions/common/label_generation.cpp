/*
 * Runs the generator or the plain-grid routine that suits a label's placement kind, then records
 * whether the label got positions. A first generation may be followed by stepped ones, whose
 * results are gathered outside the label and put back as one list. The label's own position list,
 * its chosen position and the engine's generation and fit-scale state are shared along the way, so
 * the order of clearing, generating, limiting and recording matters.
 */
#include "positions/common/label_generation.h"

#include <algorithm>
#include <utility>

#include "engine/records/corner_state.h"
#include "engine/records/fit_scale_state.h"
#include "engine/records/generation_state.h"
#include "engine/run/map_extent.h"
#include "engine/run/quality_settings.h"
#include "engine/store/chosen_position.h"
#include "engine/store/features/feature_queries.h"
#include "layout/label_work_record.h"
#include "model/labels/raw_label.h"
#include "model/style/placement_properties.h"
#include "positions/area/inside/area_generation.h"
#include "positions/area/outside/area_point_score.h"
#include "positions/area/outside/area_reevaluation.h"
#include "positions/area/outside/around_outline.h"
#include "positions/common/position_limit.h"
#include "positions/filter/label_reach_index.h"
#include "positions/line/line_dispatch.h"
#include "positions/line/line_regeneration.h"
#include "positions/point/point_generation.h"
#include "positions/point/point_reevaluation.h"
#include "positions/street/generate/street_generation.h"
#include "positions/street/passes/street_regeneration.h"
#include "support/scoped_restore.h"
#include "text/fitting/kind_counts.h"
#include "text/fitting/label_predicates.h"
#include "text/measure/label_dimensions.h"

namespace pondra {
namespace {

constexpr OutlineCase c_generatorOutline = OutlineCase::CharacterBoxes;
constexpr int32_t c_notCounted = -1;

constexpr double c_minOffsetStepPercent = 25.0;
constexpr double c_minSteppedShareOfMap = 0.1;

/// Prepares the engine for the label and runs the generator of its kind.
void GeneratePositions(Eng& eng, int ilab, AreaPointMethod areaPointMethod) {
  // The map extent and the work record belong to the label in hand, so both are set up before its
  // generator runs.
  SetupMapExtent(eng, LabelFeatureIndex(eng, ilab));
  LoadLabelWorkRecord(eng, ilab, c_generatorOutline);

  bool recorded = false;
  switch (LabelFeatureKind(eng, ilab)) {
    case PlacementKind::Point:
      GeneratePointLabelPositions(eng, ilab, c_generatorOutline, recorded);
      break;
    case PlacementKind::Line:
      GenerateLineLabelTrialPositions(eng, ilab, c_generatorOutline, recorded);
      break;
    case PlacementKind::Area:
    case PlacementKind::SpecialArea:
      GenerateAreaLabelTrialPositions(eng, ilab, c_generatorOutline, recorded);
      break;
    case PlacementKind::AreaAsPoint:
      GenerateAreaPointTrialPositions(eng, ilab, areaPointMethod, recorded);
      break;
    case PlacementKind::Street:
      GenerateStreetLabelPositions(eng, ilab, recorded);
      break;
  }
  // Acts only when the generator has not recorded yet. A label that got no position thus still has
  // its chosen position set to 0.
  RecordLabelHasPositions(eng, ilab, recorded);
}

/// An area whose label turns out to stand outside it counts as one that is labelled like a point.
void FollowChangeOfKind(Eng& eng, int ilab, PlacementKind before) {
  const PlacementKind now = LabelFeatureKind(eng, ilab);
  if (now != before) MoveLabelBetweenCountClasses(eng, ilab, before, now);
}

// With no offset range the steps would not differ, so such a label is stepped only if it has a
// fallback.
bool WantsSteppedOffsets(const Eng& eng, int ilab) {
  const LabelOffset& offset = LabelObject(eng, ilab).properties()->offset;
  return BoxWithinMaxOffset(eng, ilab) && (offset.offsetRange != 0.0 || offset.hasFallback);
}

void GenerateOffsetStep(Eng& eng, int ilab, double percent) {
  GenerationState& generation = eng.generation();
  // The mode returns to its former value when this scope ends, while `m_positionPercent` keeps the
  // step just used. An area labelled like a point is always tried around its outline here,
  // whatever method its class asks for.
  const ScopedRestore mode(generation.m_regenerationMode);
  generation.m_regenerationMode = RegenerationMode::Stepped;
  generation.m_positionPercent = percent;
  GeneratePositions(eng, ilab, AreaPointMethod::AroundOutline);
}

/// Moves the label's positions to the end of `collected`.
void TakePositions(RawLabel& label, SavedPositions& collected) {
  const std::span<const TrialPositionHandle> positions = label.Positions();
  collected.positions.insert(collected.positions.end(), positions.begin(), positions.end());

  const Envelope& bounds = label.TrlPsnsBnds;
  // Bounds of no width count as empty and are not united, as they would stretch the result towards
  // a place without labels. The first real bounds are taken as they are: 10 to 30, then 20 to 50,
  // gives 10 to 50.
  if (!positions.empty() && EnvelopeWidth(bounds) > 0.0) {
    collected.bounds = EnvelopeWidth(collected.bounds) > 0.0 ? UnionEnvelope(collected.bounds, bounds) : bounds;
  }
  // Generators append to the label's list, so without this the next call would collect the same
  // positions again.
  label.ClearTrialPositions();
}

}  // namespace

void GetLabelTrialPositions(Eng& eng, int ilab, SteppedOffsets stepped) {
  RawLabel& label = LabelObject(eng, ilab);
  // Read before generating, because a generator can change the kind.
  const PlacementKind kind = LabelFeatureKind(eng, ilab);
  eng.corners().Clear();
  GeneratePositions(eng, ilab, AreaPointMethod::OfClass);
  LimitTrialPositions(label);

  if (label.HasPositions()) {
    // Recording may have happened while the list was still empty, which leaves 0; position numbers
    // start at 1.
    if (ChosenPosition(eng, ilab) == 0) SetChosenPosition(eng, ilab, 1);
    // Comes before the stepped pass, which compares with the kind that it finds at its own start,
    // so each change of kind is counted once.
    FollowChangeOfKind(eng, ilab, kind);
    if (stepped == SteppedOffsets::Yes && WantsSteppedOffsets(eng, ilab)) RegenerateTrialPositionsStepped(eng, ilab);
  }

  // Fitting may have left a reduced scale. It is reset before measuring, also when no position was
  // found.
  eng.fitScale().m_widthPercent = eng.fitScale().m_heightPercent = 100.0;
  MeasureLabel(eng, ilab);
}

bool AllowSteppedRegeneration(const Eng& eng) {
  // Sides shorter than 1 count as 1, which keeps the division below from dividing by zero.
  const double mapArea = std::max(eng.mapExtent().width, 1.0) * std::max(eng.mapExtent().height, 1.0);
  double steppedShare = 0.0;
  bool anyOtherLabel = false;
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (!IsLabelActive(eng, ilab)) continue;
    if (BoxWithinMaxOffset(eng, ilab)) {
      // On a map of 1000 by 500, a text of 100 by 20 adds 2000 / 500000 = 0.004, so 26 such labels
      // give 0.104 and pass the limit.
      steppedShare += LabelDim(eng, ilab, DimX::GlyphWidth) * LabelDim(eng, ilab, DimY::TextHeight) / mapArea;
    } else {
      anyOtherLabel = true;
    }
  }
  // Also true when no label is active at all.
  return !anyOtherLabel || steppedShare >= c_minSteppedShareOfMap;
}

void RegenerateTrialPositionsStepped(Eng& eng, int ilab) {
  RawLabel& label = LabelObject(eng, ilab);
  const PlacementKind kind = LabelFeatureKind(eng, ilab);
  // A setting of 10 is raised to 25 and gives steps at 25, 50, 75 and 100. A setting of 40 gives
  // 40 and 80, since 120 is past the end, and one above 100 gives none.
  const double step = std::max(eng.quality().rqlt_rgn, c_minOffsetStepPercent);

  SavedPositions collected;
  TakePositions(label, collected);
  for (double percent = step; percent <= 100.0; percent += step) {
    GenerateOffsetStep(eng, ilab, percent);
    TakePositions(label, collected);
  }
  label.RestorePositions(std::move(collected));

  FollowChangeOfKind(eng, ilab, kind);
  LimitTrialPositions(label);
  // Each step recorded its own result alone, so a last step that found nothing leaves the chosen
  // position at 0. Recording again, without the flag, judges the whole restored list.
  RecordLabelHasPositions(eng, ilab);
}

void ReevaluateLabelPositions(Eng& eng, int ilab, ReevaluationLevel level) {
  // The routines below append, so the old positions must go first.
  LabelObject(eng, ilab).ClearTrialPositions();

  bool recorded = false;
  switch (LabelFeatureKind(eng, ilab)) {
    case PlacementKind::Point:
      ReevaluatePointLabelPositions(eng, ilab, level, recorded);
      break;
    case PlacementKind::Line:
      RegenerateLineLabelGrid(eng, ilab, level, recorded);
      break;
    case PlacementKind::Area:
    case PlacementKind::SpecialArea:
      ReevaluateAreaLabelPositions(eng, ilab, level, recorded);
      break;
    case PlacementKind::AreaAsPoint:
      ReevaluateAreaPointLabelPositions(eng, ilab, level, recorded);
      break;
    case PlacementKind::Street:
      RegenerateStreetLabelGrid(eng, ilab, level, recorded);
      break;
  }
  RecordLabelHasPositions(eng, ilab, recorded);
}

void RecordLabelHasPositions(Eng& eng, int ilab, bool& recorded) {
  // The flag is set by the first call whatever it finds, so a generator may call this after each
  // position. A call made while the list is empty records no position and blocks the later ones.
  if (!std::exchange(recorded, true)) RecordLabelHasPositions(eng, ilab);
}

void RecordLabelHasPositions(Eng& eng, int ilab) {
  SetTopRankPositionCount(eng, ilab, c_notCounted);
  SetChosenPosition(eng, ilab, LabelObject(eng, ilab).HasPositions() ? 1 : 0);
  NoteNewLabelPositions(eng, ilab);
}

}  // namespace pondra

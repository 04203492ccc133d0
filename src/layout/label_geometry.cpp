/*
 * Lays out a label at one trial position, leaving its cells in the corner arrays and their extent
 * as the position's bounds. `BuildLabelGeometry` first looks for a kept shape; without one it lays
 * the text along a street, on a path or straight, grows curved cells by their margins, stores the
 * bounds and caches the shape. `BuildCoreLabelGeometry` takes a similar route for bare characters,
 * without cache or margins. `BeginLayout` has to precede the laying, because it resets the failure
 * flag and selects the label that later steps read.
 */
#include "layout/label_geometry.h"

#include "engine/paths/working_path_state.h"
#include "engine/paths/working_paths.h"
#include "engine/records/fit_scale_state.h"
#include "engine/records/layout_state.h"
#include "engine/run/callbacks.h"
#include "engine/run/run_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "geometry/path/polyline_measures.h"
#include "layout/character_cells.h"
#include "layout/corner_arrays.h"
#include "layout/label_work_record.h"
#include "layout/leader_anchor.h"
#include "layout/path/base_path.h"
#include "layout/path/label_path.h"
#include "layout/path/path_layout.h"
#include "layout/path/path_text.h"
#include "layout/path/street_layout.h"
#include "layout/shape_cache.h"
#include "layout/straight_text.h"
#include "model/features/feature.h"
#include "model/style/font.h"
#include "model/style/line_placement_properties.h"
#include "model/style/placement_properties.h"
#include "text/fitting/fit_scale.h"
#include "text/measure/current_label.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

/// A layout from a kept shape writes all the corners over, and leaves them in place to do so.
enum class Corners : bool { Clear, Keep };

void BeginLayout(Eng& eng, int ilab, OutlineCase mode, Corners corners = Corners::Clear) {
  if (corners == Corners::Clear) eng.corners().Clear();
  LayoutControl& layout = eng.layout();
  layout.geometryMode = mode;
  layout.g_expandedFootprint = false;
  layout.g_geometryFailed = false;
  SelectCurrentLabel(eng, ilab);
}

void LayCharsOnBasePath(Eng& eng, int ilab, OutlineCase mode, int ipos) {
  if (iprm_rb_lab_stretch_chr_spc(eng, ilab)) {
    LayCharsAlongLinePathStretched(eng, ilab, ipos);
  } else {
    LayCharsAlongLinePath(eng, mode, ilab, ipos);
  }
}

/// The name of a river follows its general course, not every meander.
void SmoothBasePathOfRiver(Eng& eng, int ilab) {
  if (IsRiverLineLabel(eng, ilab)) eng.workingPaths().slots[c_basePathSlot] = RiverLine(eng, ilab);
}

void BuildCurvedLabelGeometry(Eng& eng, int ilab, OutlineCase mode, int ipos) {
  // The working paths are shared between labels: those of this label serve its further positions,
  // and they are extracted anew only when another label's are loaded.
  if (eng.workingPaths().workingLabel.label != ilab) ExtractFeatureSubPath(eng, ilab, SubPathForm::ForReading);

  const int iftr = LabelFeatureIndex(eng, ilab);
  const PlacementKind kind = LabelFeatureKind(eng, ilab);
  if (PositionAt(eng, ilab, ipos).offId != 0) {
    LayOffsetCurveLabelChars(eng, mode, ilab, iftr, ipos);
  } else if (kind == PlacementKind::Point || kind == PlacementKind::Line || kind == PlacementKind::Street) {
    // A street's later copies of its name are not laid word by word: they follow the line as a line label does.
    SmoothBasePathOfRiver(eng, ilab);
    LayCharsOnBasePath(eng, ilab, mode, ipos);
  } else if (kind == PlacementKind::Area) {
    LayAreaLabelCharsAlongPath(eng, ilab, iftr, ipos);
  }
}

/// Lays the text on the parallel of the graticule that runs through the position.
void BuildLabelGeometryAlongFeature(Eng& eng, int ilab, OutlineCase mode, int ipos) {
  BuildPositionPath(eng, ilab, ipos);
  const Polyline& parallel = eng.workingPaths().slots[c_basePathSlot];
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  // Percent of the way along the parallel: a position a quarter of the way along gets 25.
  position.psnId = static_cast<float>(100.0 * PolylineFractionAtPoint(parallel, position.cnt));
  if (parallel.Size() > 1) {
    LayCharsOnBasePath(eng, ilab, mode, ipos);
  } else {
    eng.layout().g_geometryFailed = true;
  }
}

void LayBentText(Eng& eng, int ilab, OutlineCase mode, int ipos) {
  if (FollowsCurvedGraticule(eng, ilab)) {
    BuildLabelGeometryAlongFeature(eng, ilab, mode, ipos);
  } else {
    BuildCurvedLabelGeometry(eng, ilab, mode, ipos);
  }
}

/// The footprint of any label that is not laid along a street.
void LayFootprint(Eng& eng, int ilab, OutlineCase mode, int ipos, int variant) {
  LoadLabelWorkRecord(eng, ilab, mode, ipos, variant);
  // `LoadLabelWorkRecord` scales the label only for its own duration, so the layout opens a scale
  // of its own.
  const ScopedLabelScale scaled(eng, ilab);
  if (IsCurvedPosition(eng, ilab, ipos)) {
    LayBentText(eng, ilab, mode, ipos);
    return;
  }
  // A kept spread shape ends the layout here, before the turn: `KeepSpreadShape` below runs once
  // the corners already lie at the position's angle.
  if (TakeSpreadShape(eng, ilab, mode, ipos, variant)) return;
  if (iprm_rb_lab_box(LabelObject(eng, ilab)) != 0) {
    BuildBoxedLabelGeometry(eng, ilab, mode, ipos, variant);
  } else {
    SelectLabelGeometryBuilder(eng, ilab, mode, ipos);
  }
  // Straight text is laid level, at 0 degrees, so the whole angle of the position is still to be
  // turned.
  RotatePositionCorners(eng, ilab, ipos, 0.0);
  KeepSpreadShape(eng, ilab, ipos);
}

/// The bare characters of such a label. Tells whether they were laid on a path.
bool LayBareText(Eng& eng, int ilab, int ipos, CellHeight straightCells) {
  // The size comes first because the work record multiplies by it: at 80 percent, a host-measured
  // line height of 10 is recorded as 8.
  ApplyPositionReduction(eng, ilab, ipos);
  LoadLabelWorkRecord(eng, ilab, OutlineCase::Result, ipos);
  const ScopedLabelScale scaled(eng, ilab);

  // In street mode a label with `deleteWithFeature` is laid straight even where its position is
  // curved.
  const bool excluded = eng.runState().m_streetMode && LabelObject(eng, ilab).flags.deleteWithFeature;
  if (IsCurvedPosition(eng, ilab, ipos) && !excluded) {
    LayBentText(eng, ilab, OutlineCase::Result, ipos);
    return true;
  }
  LayCharacterCells(eng, ilab, ipos, straightCells);
  RotatePositionCorners(eng, ilab, ipos, 0.0);
  return false;
}

bool HasLeaderToLine(const RawLabel& label, int ipos) {
  return label.properties()->placementType == PlacementType::Line && label.Position(ipos).ftrAnchor.Exists();
}

}  // namespace

bool FollowsCurvedGraticule(const Eng& eng, int ilab) {
  const LabelPlacementProperties& properties = *LabelObject(eng, ilab).properties();
  return properties.graticuleAlignment == GraticuleAlignment::Curved && properties.IsHorizontalPlacement();
}

bool IsCurvedPosition(const Eng& eng, int ilab, int ipos) {
  return PositionAt(eng, ilab, ipos).crvId != 0 || FollowsCurvedGraticule(eng, ilab);
}

void BuildLabelGeometry(Eng& eng, int ilab, OutlineCase mode, int ipos, int variant, int slot) {
  CheckHalt(eng);
  const CachedShape* const shape = FindCachedShape(eng, ilab, ipos, variant, slot);
  BeginLayout(eng, ilab, mode, shape && !IsPlainRun(eng) ? Corners::Keep : Corners::Clear);
  const RawLabel& label = LabelObject(eng, ilab);
  if (shape) {
    // The lines of a label in part mode belong to the position, so the record has to follow it
    // even when the shape is ready made.
    if (label.IsPartMode()) LoadLabelWorkRecord(eng, ilab, mode, ipos, variant);
    BuildLabelGeometryFromCache(eng, *shape, ilab, ipos);
    return;
  }

  if (!eng.workRecord().g_holdWordMeasure) ApplyPositionReduction(eng, ilab, ipos);
  if (IsLaidAlongStreet(eng, ilab)) {
    BuildStreetLabelGeometry(eng, ilab, ipos);
  } else {
    LayFootprint(eng, ilab, mode, ipos, variant);
  }
  // Grown before the bounds are stored, so that these take in the margins: one box extent and one
  // buffer extent on each side.
  if (IsCurvedPosition(eng, ilab, ipos)) ExpandCharacterQuads(eng, ilab, variant, mode, 1, 1);
  StorePositionBoundsFromCorners(eng, ilab, ipos);
  if (!CornersAreFinite(eng.corners())) eng.layout().g_geometryFailed = true;

  // A failed layout is not kept, or the next position would take it for a sound one.
  if (eng.layout().g_geometryFailed) return;
  if (HasLeaderToLine(label, ipos)) ChooseLeaderAnchorOnFeature(eng, ilab, ipos);
  StoreLabelGeometryCache(eng, ilab, ipos, variant, slot);
}

void BuildLabelGeometryCached(Eng& eng, int ilab, OutlineCase mode, int ipos, int slot) {
  // Unlike in `BuildLabelGeometry`, a hit here skips the stop check and the reset of
  // `geometryMode` and the failure flag in `BeginLayout`.
  if (const CachedShape* const shape = FindCachedShape(eng, ilab, ipos, c_plainFootprint, slot)) {
    BuildLabelGeometryFromCache(eng, *shape, ilab, ipos);
  } else {
    BuildLabelGeometry(eng, ilab, mode, ipos, c_plainFootprint, slot);
  }
}

void BuildCoreLabelGeometry(Eng& eng, int ilab, int ipos, OutlineCase mode) {
  // Full size first, so that no reduction from an earlier layout carries over; `LayBareText` then
  // applies the position's own.
  eng.fitScale().m_widthPercent = eng.fitScale().m_heightPercent = 100.0;
  // The layout runs as `Result` whatever `mode` says; `mode` only picks the height of the cells.
  BeginLayout(eng, ilab, OutlineCase::Result);

  const CellHeight cellHeight = mode == OutlineCase::Result ? CellHeight::OfGlyph : CellHeight::OfText;
  bool onPath = true;
  if (IsLaidAlongStreet(eng, ilab)) {
    BuildStreetLabelGeometry(eng, ilab, ipos);
  } else {
    onPath = LayBareText(eng, ilab, ipos, cellHeight);
  }
  // Straight cells were given their height in `LayBareText`; fitting them as well would shift them
  // a second time.
  if (onPath && cellHeight == CellHeight::OfText) FitCellsToGlyphExtents(eng, ilab, ipos);

  // Replaces the bounds, margins included, that `BuildLabelGeometry` may have stored for the same
  // position.
  StorePositionBoundsFromCorners(eng, ilab, ipos);
  SetProcessNumber(eng, ProcessNumber::None);
}

}  // namespace pondra

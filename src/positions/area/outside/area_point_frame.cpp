/*
 * Sets up and takes down the state in which an area is labelled like a point, and appends
 * positions to the label meanwhile. The constructor reads the forms of the text and may replace
 * the area by a ring at the label's offset, so the raster and window have to be prepared
 * afterwards, through `PrepareArea` and `EnterLocalWindow`. `Append` then uses the forms and the
 * generation state for each position. The destructor returns the engine to the whole map. The free
 * functions supply the alignment, justification scans and directions for numbered positions.
 */
#include "positions/area/outside/area_point_frame.h"

#include <cmath>
#include <span>

#include "engine/engine_options.h"
#include "engine/records/current_label_state.h"
#include "engine/records/generation_state.h"
#include "engine/run/map_extent.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "engine/store/position_accessors.h"
#include "engine/store/position_forms.h"
#include "geometry/angle.h"
#include "model/features/area/area_feature.h"
#include "model/features/area/kept_rings.h"
#include "model/features/area/prepared_areas.h"
#include "model/features/feature_tables.h"
#include "model/labels/raw_label.h"
#include "model/style/placement_properties.h"
#include "model/style/symbol_properties.h"
#include "positions/point/position_numbers.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/raster_window.h"
#include "text/fitting/fit_scale.h"
#include "text/fitting/label_predicates.h"
#include "text/measure/alignment.h"
#include "text/measure/stacking.h"

namespace pondra {
namespace {

/// A ring needs this many vertices to enclose anything.
constexpr int c_minRingVertices = 3;

/// A point without a symbol counts its codes one higher than an area, up to this one.
constexpr int c_lastPointAlignment = 6;

// Position numbers at which the justification of a stacked label changes from side to side.
constexpr int c_rightSideFirst = 20;
constexpr int c_rightSideLast = 54;
constexpr int c_upperRightFirst = 13;
constexpr int c_lowerRightLast = 60;
constexpr int c_upperRightCornerFirst = 7;
constexpr int c_lowerRightCornerLast = 67;
constexpr int c_leftOrRightSplitFirst = 13;
constexpr int c_leftOrRightSplitLast = 60;

/// Justification numbers above 3 stand for left and right again.
constexpr int c_leftAgain = c_justifyCentre + c_justifyLeft;
// Adding the centre's number carries a side past the centre, so that a scan in steps of one can
// begin at the centre or pass through it in either direction.
constexpr int c_rightAgain = c_justifyCentre + c_justifyRight;

/// The label's gap from its area in the generation in progress, the symbol's edge included where the class asks.
double GenerationOffset(Eng& eng, int ilab, int iftr) {
  LoadPositionOffset(eng, 0, 0);
  const CurrentLabelBlock& block = eng.currentLabel().block;
  // With a least offset of 2, an increment of 1 and a symbol radius of 0.5, a stepped generation
  // measured from the symbol's edge gets 3.5. Without stepping it gets 2.5.
  double offset = block.minOffset;
  if (eng.generation().m_regenerationMode == RegenerationMode::Stepped) offset += block.offsetIncrement;
  // The edge of an area's outline lies half its width beyond the ring.
  const SymbolProperties* symbol = FeatureObject(eng, iftr).symbol();
  if (symbol && LabelObject(eng, ilab).properties()->offset.mode == OffsetMode::FromSymbolEdge) {
    offset += symbol->GetRadius();
  }
  return offset;
}

/// Replaces the area by the ring at `offset` round it, so that a label clear of the ring keeps its gap.
void KeepOffsetFromArea(Eng& eng, int iftr, double offset, OffsetRingMemo* rings) {
  if (offset == 0.0) return;
  Feature& feature = FeatureObject(eng, iftr);
  // A ring from the memo is copied here, so moving it into the feature below does not empty the
  // kept one.
  Path ring = rings ? rings->RingOf(feature, offset, RunShortcuts(eng))
                    : BuildOffsetFeatureRing(feature, offset, RunShortcuts(eng));
  // A ring too small to enclose anything leaves the area's own geometry in place.
  if (ring.count() < c_minRingVertices) return;
  feature.SetGeometry(std::move(ring));
  FeatureStore& store = eng.featureStore();
  // The cumulative lengths belong to the old outline and must be worked out again for the ring.
  store.m_lastFtrLength = FeatureCumulativeLengths(eng, iftr, store.g_featureCumLengths);
}

}  // namespace

const Path& OffsetRingMemo::RingOf(const Feature& feature, double offset, Shortcuts shortcuts) {
  BitKey key;
  // The offset is part of the key, so one area at offsets 2 and 3 has two entries.
  AddRingsOf(key, feature).Add(offset);
  if (const Path* const ring = m_rings.Find(key, shortcuts)) return *ring;
  Path* const kept = m_rings.Keep(std::move(key), Path(), shortcuts);
  // When the memo does not keep the entry, the ring is built in `m_unkept`. The next ring that is
  // not kept overwrites it, so the returned reference must be used or copied before then.
  Path& ring = kept ? *kept : m_unkept;
  ring = BuildOffsetFeatureRing(feature, offset, shortcuts);
  return ring;
}

AreaPointFrame::AreaPointFrame(Eng& eng, int ilab, int iftr, OffsetRingMemo* rings)
    : m_eng(eng), m_ilab(ilab), m_iftr(iftr), m_geometry(FeatureObject(eng, iftr)), m_shapeCache(eng, ilab, false) {
  RawLabel& label = LabelObject(eng, ilab);
  followsGraticule = iprm_rb_lab_gtl(eng, ilab);
  partMode = label.IsPartMode();
  if (partMode) {
    // In part mode the variants run over the split ids and the flag is fixed at 1. Otherwise there
    // is one variant and the flag varies: 0 to 1 for an optional split, 1 to 1 for a forced one, 0
    // to 0 for none.
    const SplitIdRange splits = BuildLabelSplits(label);
    variants = {splits.first, splits.last};
    splitFlags = {1, 1};
  } else {
    const SplitSeparatorTest split = label.TestSplitSeparator();
    variants = {1, 1};
    splitFlags = {split.forced ? 1 : 0, split.hasSplit ? 1 : 0};
  }

  offset = GenerationOffset(eng, ilab, iftr);
  anchorsLeader = LabelObject(eng, ilab).LeadsToFeatureAt(offset);
  KeepOffsetFromArea(eng, iftr, offset, rings);
  canShrink = CanCompressOrReduceLabel(eng, ilab);
  SetupLabelWorkTable(eng, ilab);
}

// The destructor also runs when a generation is abandoned by an exception, so extent, window and
// search mode go back then too. The members are destroyed after this body, so the kept geometry
// returns last.
AreaPointFrame::~AreaPointFrame() { EndAreaPointGeneration(m_eng); }

// The feature's geometry is by now the offset ring, if one was made, so the outline raster keeps
// labels off the ring and not just off the area.
void AreaPointFrame::PrepareArea(AreaHoles holes) const {
  PrepareAreaFeatureSlot(m_eng, m_iftr, 0);
  m_eng.localAreaGrid().g_areaGenMode = c_areaSearchOutside;
  BuildAreaOutlineRaster(m_eng, m_iftr, holes);
}

void AreaPointFrame::EnterLocalWindow() const {
  SetExtentToFeatureEnvelope(m_eng, m_iftr);
  SelectLocalRasterWindow(m_eng);
  // The part mask starts empty for this label, before any position is appended and given its
  // masks.
  if (partMode) m_eng.generation().m_partMaskAll = 0;
}

TrialPosition& AreaPointFrame::Append(int variant, int splitFlag, int zone, int number, int justification,
                                      bool turned) const {
  RawLabel& label = LabelObject(m_eng, m_ilab);
  TrialPosition& position = AppendLabelTrialPosition(label);
  // Positions are numbered from 1, so the new count is the number of the one just appended.
  const int ipos = label.PositionCount();
  SetPositionPartMasks(m_eng, m_ilab, ipos, variant);

  const GenerationState& generation = m_eng.generation();
  PositionIds ids{.zoneId = zone,
                  .radId = static_cast<int>(generation.m_regenerationMode),
                  .splId = c_unsplit,
                  .justification = 1,
                  .offId = 1,
                  .crvId = 0,
                  .shiftOvlChrsRqd = turned,
                  .psnId = static_cast<double>(number)};
  // In part mode the given justification is used whatever the split flag says. Otherwise it counts
  // only for a split, stacked label; other positions keep justification 1 and are stored as
  // unsplit.
  if (partMode) {
    ids.splId = c_splitInHalves;
    ids.justification = justification;
    TrlPsn_SetIds(m_eng, m_ilab, ipos, ids);
  } else if (splitFlag == 1 && label.stacked) {
    ids.justification = justification;
    TrlPsn_SetIdsUnsplit(m_eng, m_ilab, ipos, ids);
  } else {
    TrlPsn_SetIds(m_eng, m_ilab, ipos, ids);
  }

  // The percentage is noted only in a stepped generation; in other modes `stepPct` is left alone.
  if (generation.m_regenerationMode == RegenerationMode::Stepped) {
    position.stepPct = static_cast<float>(generation.m_positionPercent);
  }
  if (canShrink) StorePositionReduction(m_eng, m_ilab, ipos);
  return position;
}

void AreaPointFrame::AnchorLeader(int ipos) const { SetPositionFtrAnchor(m_eng, m_ilab, ipos, anchorsLeader); }

int AreaPointAlignment(const Eng& eng, int ilab) {
  const int alignment = LabelAlgOrDefault(eng, ilab);
  if (!HasNoPointSymbol(eng, ilab)) return alignment;
  // For a point without a symbol, codes 1 to 6 become 0 to 5. The all-round code and anything
  // above 6 become 0.
  return alignment == c_alignmentAllRound || alignment > c_lastPointAlignment ? 0 : alignment - 1;
}

ScanRange GetStackedJustificationRange(const Eng& eng, int ilab, int number) {
  const auto inRange = [&](int first, int last) { return number >= first && number <= last; };
  switch (iprm_rb_lab_spl_jus(eng, ilab)) {
    case StackJustification::BySide:
      if (eng.quality().lqlt_rev) return {c_justifyCentre, c_justifyCentre, 1};
      // Numbers 20 to 54 try left, centre, right: the scan starts at the second left and counts
      // down through the centre.
      if (inRange(c_rightSideFirst, c_rightSideLast)) return {c_leftAgain, c_justifyRight, -1};
      if (inRange(c_upperRightFirst, c_rightSideFirst - 1) || inRange(c_rightSideLast + 1, c_lowerRightLast)) {
        // Numbers 13 to 19 and 55 to 60 try the centre first, then left, then right.
        return {c_justifyCentre, c_rightAgain, 1};
      }
      if (inRange(c_upperRightCornerFirst, c_upperRightFirst - 1) ||
          inRange(c_lowerRightLast + 1, c_lowerRightCornerLast)) {
        // Numbers 7 to 12 and 61 to 67 also start at the centre, but count down to right and then
        // left.
        return {c_justifyCentre, c_justifyLeft, -1};
      }
      // The remaining numbers mirror the first case: right, centre, left.
      return {c_justifyRight, c_leftAgain, 1};
    case StackJustification::LeftOrRight:
      // The centre is left out here: 13 to 60 try left before right, and the others right before
      // left.
      if (inRange(c_leftOrRightSplitFirst, c_leftOrRightSplitLast)) return {c_justifyLeft, c_justifyRight, 1};
      return {c_justifyRight, c_justifyLeft, -1};
    case StackJustification::Left:
      return {c_justifyLeft, c_justifyLeft, 1};
    case StackJustification::Right:
      return {c_justifyRight, c_justifyRight, 1};
    case StackJustification::Centre:
      break;
  }
  return {c_justifyCentre, c_justifyCentre, 1};
}

void EndAreaPointGeneration(Eng& eng) {
  ComputeMapExtent(eng);
  RestoreFullRasterWindow(eng);
  eng.preparedAreas().ReleaseSlots();
  // Scores on the map's raster must not go on reading the local grid, whoever called the generator.
  eng.localAreaGrid().g_areaGenMode = c_areaSearchOff;
}

ScanRange JustificationsOfSplitFlag(const Eng& eng, int ilab, int splitFlag, int number) {
  // One-line text gets a single pass with justification 1, so a caller's scan does not repeat the
  // same position for each justification.
  return splitFlag == 0 ? ScanRange{1, 1, 1} : GetStackedJustificationRange(eng, ilab, number);
}

Point2D PointPositionDirection(int number) {
  const double radians = ToRadians(PointPositionAngle(number));
  // The result has length 1, so a caller can scale it by a distance; an angle of 90 degrees gives
  // (0, 1), apart from rounding.
  return {std::cos(radians), std::sin(radians)};
}

}  // namespace pondra

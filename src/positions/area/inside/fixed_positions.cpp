/*
 * Places a label at the fixed positions of its class. The text forms and the grid's cells are
 * prepared first, then the corners of the outline are found, and each position in the class's
 * order becomes an anchor at which the forms are tried until one settles. The anchors come from
 * the area's own outline, even where the label may overrun and the feature is grown for the
 * search.
 */
#include "positions/area/inside/fixed_positions.h"

#include "engine//store/label_parameters.h"
#include "engine/run/run_state.h"
#include "layout/corner_arrays.h"
#include "layout/shape_cache.h"
#include "model/features/area/area_feature.h"
#include "model/features/area/prepared_areas.h"
#include "model/features/feature_tables.h"
#include "model/style/area_placement_properties.h"
#include "model/style/stacking_properties.h"
#include "positions/area/area_candidate.h"
#include "positions/area/area_search.h"
#include "positions/area/area_size_checks.h"
#include "positions/area/inside/anchor_search.h"
#include "positions/area/inside/text_forms.h"
#include "raster/area/local_area_grid_state.h"
#include "text/measure/alignment.h"

namespace pondra {
namespace {

bool FollowsGraticule(const Eng& eng, int ilab) {
  const AreaPlacementCode code = Lab_AreaProperties(eng, ilab)->code();
  const bool isFixedHorizontal =
      code == AreaPlacementCode::FixedHorizontal || code == AreaPlacementCode::FixedHorizontalOrOutside;
  return isFixedHorizontal && iprm_rb_lab_gtl(eng, ilab);
}

/// Gives the area, whose geometry has been pushed, the outline that lies `distance` outside its own.
void GrowArea(Eng& eng, int iftr, double distance) {
  if (distance == 0.0) return;
  Feature& area = FeatureObject(eng, iftr);
  Path ring = BuildOffsetFeatureRing(area, distance, RunShortcuts(eng));
  // An empty ring leaves the area with the geometry it had, so the search then goes on without any
  // growth.
  if (!ring.Empty()) area.ShareGeometry(MakeCounted<Path>(std::move(ring)));
}

/// Stacked text is flush with the side that its anchor lies on, and centred at the top and the bottom, as far as its
/// class allows that justification.
ScanRange JustificationsAtAnchor(const Eng& eng, int ilab, const FixedAnchor& anchor, int variant) {
  const StackingProperties* const stacking = Lab_Properties(eng, ilab)->stackingProperties;
  // At an upper left anchor `inward.x` is 1, so stacked text is tried flush left only. The centre
  // has no inward direction and falls through to the usual justifications, as do variant 0 and a
  // side whose justification the class does not allow.
  if (variant != 0 && stacking) {
    const Point2D inward = anchor.inward;
    if (inward.x > 0.0 && stacking->justifyLeft) return {c_justifyLeft, c_justifyLeft};
    if (inward.x < 0.0 && stacking->justifyRight) return {c_justifyRight, c_justifyRight};
    if (inward.x == 0.0 && inward.y != 0.0 && stacking->justifyCentre) return {c_justifyCentre, c_justifyCentre};
  }
  return JustificationsOfVariant(eng, ilab, variant);
}

void AppendFirstFormThatFits(Eng& eng, int ilab, const TextForms& forms, OverrunStage overrun,
                             const FixedAnchor& anchor, const FixedSearchArea& area) {
  // The order of the loops is the order of preference: splits, then variants, then justifications.
  // The return after the first form that settles is what limits an anchor to one position; a
  // candidate that is not kept does not count as one.
  for (const int splitId : forms.splitIds) {
    for (const int variant : forms.variants) {
      for (const int justification : JustificationsAtAnchor(eng, ilab, anchor, variant)) {
        const LineBreaking form{splitId, variant, justification};
        AreaCandidate candidate(eng, ilab, IdsOfForm(eng, ilab, form, overrun));
        if (!ApplyForm(eng, ilab, candidate.ipos(), form)) continue;
        if (!SettleAtAnchor(eng, ilab, candidate, anchor, area)) continue;
        StorePositionBounds(eng, ilab, candidate.ipos());
        candidate.Keep();
        return;
      }
    }
  }
}

}  // namespace

void GenerateFixedAreaCntPositions(Eng& eng, int ilab, int iftr, OverrunStage overrun) {
  Feature& feature = FeatureObject(eng, iftr);
  // `GrowArea` replaces the feature's geometry, so the original has to be held here until the
  // search is over.
  const ScopedGeometry keepGeometry(feature);
  const TextForms forms = PrepareTextForms(eng, ilab);
  const double marginPercent = SampleCellsForForms(eng, ilab, forms, overrun);

  FixedSearchArea area{.outline = {},
                       .centre = eng.localAreaGrid().g_areaCentre,
                       .mayOverrun = overrun != OverrunStage::None,
                       .followsGraticule = FollowsGraticule(eng, ilab)};
  AppendPathToPolyline(area.outline, feature.geometry());
  // The order matters. The outline is copied before the area grows, so that the anchors stay on
  // the true boundary, and the slot is prepared afterwards, when the feature already has its grown
  // geometry.
  if (area.mayOverrun) GrowArea(eng, iftr, rprm_rb_lab_ovr_max(eng, ilab));
  PrepareAreaFeatureSlot(eng, iftr, 0);

  const AreaSearchScope search(eng, iftr, overrun, marginPercent);
  const LabelWorkTableGuard shapeCache(eng, ilab);
  const OutlineCorners corners = FindOutlineCorners(area.outline);
  for (const AreaPosition position : Lab_AreaProperties(eng, ilab)->positionOrder) {
    AppendFirstFormThatFits(eng, ilab, forms, overrun, AnchorOfPosition(position, corners, area.centre), area);
  }
}

}  // namespace pondra

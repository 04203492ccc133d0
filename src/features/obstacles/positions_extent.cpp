#include "features/obstacles/positions_extent.h"

#include <algorithm>
#include <optional>

#include "engine/store/features/feature_parameters.h"
#include "engine/store/position_accessors.h"
#include "engine/store/position_forms.h"
#include "layout/corner_arrays.h"
#include "layout/label_geometry.h"
#include "layout/shape_cache.h"
#include "model/features/feature_tables.h"
#include "text/fitting/label_predicates.h"
#include "text/measure/alignment.h"
#include "text/measure/derived_parameters.h"
#include "text/measure/dimension_tables.h"
#include "text/measure/label_dimensions.h"

namespace pondra {
namespace {

/// Curved text is costly to lay out: with more positions than this its extent is estimated.
constexpr int c_maxCurvedPositionsBuilt = 8;

/// The rectangle through the outermost anchors: a position anchored strictly inside it adds nothing to the label's
/// extent. That only holds when each form of the text reaches every side, so there is none otherwise.
std::optional<Envelope> FindExtremePositions(const RawLabel& label) {
  if (label.IsPartMode()) return std::nullopt;
  Envelope whole = c_emptyEnvelope;
  Envelope split = c_emptyEnvelope;
  for (const TrialPositionHandle& position : label.Positions()) {
    Envelope& anchors = position->splId != c_unsplit ? split : whole;
    anchors = UnionEnvelope(anchors, position->cnt);
  }
  if (label.splitIndex == 0) return UnionEnvelope(whole, split);
  const bool reachAlike = LowerLeft(whole) == LowerLeft(split) && UpperRight(whole) == UpperRight(split);
  return reachAlike ? std::optional(whole) : std::nullopt;
}

/// Sets the search box to the bounds of a position. `labelIsLoaded` allows a kept shape to be used as it is.
void MakePositionSearchBox(Eng& eng, int ilab, int ipos, bool labelIsLoaded) {
  const BoundsState state = GetPositionBoundsState(eng, ilab, ipos);
  if (state == BoundsState::Stored) {
    LoadPositionBounds(eng, ilab, ipos);
    return;
  }
  const int slot = eng.shapeCache().m_workTableOn ? WorkTableSlotOfPosition(eng, ilab, ipos) : 0;
  if (labelIsLoaded) {
    BuildLabelGeometryCached(eng, ilab, OutlineCase::Placing, ipos, slot);
  } else {
    BuildLabelGeometry(eng, ilab, OutlineCase::Placing, ipos, c_plainFootprint, slot);
  }
  if (state == BoundsState::NotYetStored) StorePositionBounds(eng, ilab, ipos);
}

/// The union of the boxes of the label's positions, without those anchored strictly inside `interior`.
Envelope UnitePositionBoxes(Eng& eng, int ilab, const std::optional<Envelope>& interior) {
  std::optional<Envelope> extent;
  for (int ipos = 1; ipos <= LabelPositionCount(eng, ilab); ++ipos) {
    if (interior && !EnvelopesDisjoint(*interior, EnvelopeFromPoint(PositionAt(eng, ilab, ipos).cnt))) continue;
    MakePositionSearchBox(eng, ilab, ipos, extent.has_value());
    const Envelope& box = eng.corners().g_searchBox;
    extent = extent ? UnionEnvelope(*extent, box) : box;
  }
  return extent.value_or(Envelope{});
}

Envelope LabelExtentAlongFeature(Eng& eng, int ilab) {
  if (LabelPositionCount(eng, ilab) <= c_maxCurvedPositionsBuilt) return UnitePositionBoxes(eng, ilab, std::nullopt);

  MeasureLabel(eng, ilab);
  const int iftr = LabelFeatureIndex(eng, ilab);
  const double longestSide = std::max({LabelDim(eng, ilab, DimX::TextWidth), GetLabelDimX2(eng, ilab),
                                       GetLabelDimY1(eng, ilab), GetLabelDimY2(eng, ilab)});
  const double margin = longestSide + GetLabelMaxOffset(eng, ilab) + rprm_rb_ftr_sym_wid(eng, iftr);
  return GrowEnvelope(FeatureEnvelope(eng, iftr), margin, margin);
}

}  // namespace

Envelope LabelPositionsExtent(Eng& eng, int ilab, ExtentMode mode) {
  const RawLabel* label = FindLabelObject(eng, ilab);
  if (!label) return {};
  if (!label->IsStreetLabel() && EnvelopeWidth(label->TrlPsnsBnds) > 0.0) return label->TrlPsnsBnds;

  eng.shapeCache().m_workTableOn = false;
  if (IsLabelAlignFlag5(eng, ilab)) return LabelExtentAlongFeature(eng, ilab);

  const LabelWorkTableGuard workTable(eng, ilab);
  const bool skipInterior = (mode == ExtentMode::Extremes || label->splitIndex != 0) && !iprm_rb_lab_gtl(eng, ilab);
  return UnitePositionBoxes(eng, ilab, skipInterior ? FindExtremePositions(*label) : std::nullopt);
}

}  // namespace pondra

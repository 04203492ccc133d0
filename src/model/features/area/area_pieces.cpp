#include "model/features/area/area_pieces.h"

#include <algorithm>

#include "engine/eng.h"
#include "engine/engine_objects.h"
#include "engine/engine_options.h"
#include "geometry/clip.h"
#include "geometry/ring.h"
#include "model/features/area/area_feature.h"
#include "model/features/area/area_feature_impl.h"
#include "model/labels/raw_label.h"
#include "model/style/area_placement_properties.h"
#include "model/style/symbol_properties.h"

namespace pondra {
namespace {

struct Piece {
  Polyline ring;
  AreaAnchor anchor;  ///< That of the part which it was cut from.
};

/// The closed rings that are left of an area.
struct ClippedArea {
  std::vector<Piece> pieces;
  RingSet holes;
};

bool IsObstacle(const AreaSymbol* symbol) { return symbol && (symbol->weight() != 0 || symbol->interiorWeight() != 0); }

/// A label at a fixed place of its area must not move when the edge of the map cuts through the area.
bool NeedsWholeArea(const AreaLabelPlacementProperties& properties) {
  return properties.code() >= AreaPlacementCode::FixedHorizontal &&
         properties.code() <= AreaPlacementCode::FixedStraightOrOutside;
}

AreaAnchor AnchorOf(const AreaPart& part) {
  const Point2D centroid = AdjustCentroidForHoles(PolylineCentroid(part.outerRing), part.holes);
  return {centroid, !IsPointInAnyRing(centroid, part.holes)};
}

/// The closed rings that `ring` leaves in the window; without a window, the ring itself.
RingSet ClipRing(const Polyline& ring, const Envelope* window) {
  RingSet rings = window ? ClipAreaToEnvelope(ring, *window) : RingSet{ring};
  std::erase_if(rings, [](const Polyline& clipped) { return clipped.Empty(); });
  for (Polyline& clipped : rings) {
    if (!clipped.IsClosed()) clipped.Append(clipped.First());
  }
  return rings;
}

ClippedArea ClipArea(const AreaFeatureImpl& area, const Envelope& bounds,
                     const AreaLabelPlacementProperties* properties) {
  const Envelope* window = properties && NeedsWholeArea(*properties) ? nullptr : &bounds;
  const bool needsAnchor = properties && properties->clipMode == AreaAnchorMode::UnclippedCentroid;
  ClippedArea clipped;
  for (const AreaPart& part : area.parts()) {
    const AreaAnchor anchor = needsAnchor ? AnchorOf(part) : AreaAnchor{};
    for (Polyline& ring : ClipRing(part.outerRing, window)) clipped.pieces.push_back({std::move(ring), anchor});
    for (const Polyline& hole : part.holes) {
      for (Polyline& ring : ClipRing(hole, window)) clipped.holes.push_back(std::move(ring));
    }
  }
  return clipped;
}

/// Gives the feature of `piece` a copy of the label, and what placing it needs: the anchor and the holes.
void LabelPiece(AreaFeature& feature, const Piece& piece, const RawLabel& label, const RingSet& holes) {
  feature.AddLabel(AddEngineObject(feature.engine(), std::make_unique<RawLabel>(label)));
  feature.SetAnchor(piece.anchor);
  for (const Polyline& hole : holes) {
    // The envelope spares an area of many parts and many holes most of the ring tests.
    if (EnvelopeContainsPoint(piece.ring.Envelope(), hole.First()) &&
        LocatePointInRing(hole.First(), piece.ring) != RingLocation::Outside) {
      feature.holes().push_back(hole);
    }
  }
}

}  // namespace

std::vector<AreaFeature*> MakeAreaPieces(Eng& eng, const AreaFeatureImpl& area, LabelledPieces labelled) {
  const RawLabel* label = area.label() && area.label()->IsComplete() ? area.label() : nullptr;
  const bool isObstacle = IsObstacle(area.symbol());
  if (!label && !isObstacle) return {};

  const ClippedArea clipped =
      ClipArea(area, eng.options().m_mapBounds, label ? label->properties()->AsArea() : nullptr);
  const auto largest =
      std::ranges::max_element(clipped.pieces, {}, [](const Piece& piece) { return PolylineLength(piece.ring); });
  std::vector<AreaFeature*> features;
  for (const Piece& piece : clipped.pieces) {
    const bool getsLabel = label && (labelled == LabelledPieces::All || &piece == &*largest);
    if (!getsLabel && !isObstacle) continue;
    AreaFeature* feature = AddEngineObject(eng, std::make_unique<AreaFeature>(eng, piece.ring.points()));
    feature->SetSymbol(area.symbol());
    if (getsLabel) LabelPiece(*feature, piece, *label, clipped.holes);
    features.push_back(feature);
  }
  return features;
}

}  // namespace pondra

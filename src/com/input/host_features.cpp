/*
 * Feeds the host's features and barriers to the engine as points, lines and areas. AddHostFeature
 * checks the class index and lets a FeatureAdder do the rest: prepare the geometry, keep a record
 * of the text, then build an engine feature with symbol and label for each point, path or polygon.
 * A feature without text is still added, but carries no label. Barriers take a shorter path, as
 * areas with a weight but without text or holes.
 */
#include "com/input/host_features.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "com/host_calls.h"
#include "com/input/feature_symbols.h"
#include "com/input/text/label_text.h"
#include "geometry/angle.h"
#include "model/api/features.h"
#include "model/api/labels.h"
#include "model/api/placement_properties.h"
#include "model/features/area/area_feature_impl.h"

namespace pondra {
namespace {

using Rings = std::vector<ComPtr<HostPointCollection>>;

enum class Holes { Kept, Dropped };

/// None when any of them is missing or not finite.
std::vector<ZtPoint> ReadPoints(const ComPtr<HostPointCollection>& collection) {
  // The points start as NaN, so one that the host leaves unwritten fails the test below just like
  // an infinite one. A single bad point discards the whole list, since a ring or path with a gap
  // would have another shape.
  std::vector<ZtPoint> points(std::max(0, Ask(collection, &HostPointCollection::GetPointCount)), {NAN, NAN});
  if (!points.empty()) collection->ReadPoints(0, static_cast<int32_t>(points.size()), points.data());
  if (!std::ranges::all_of(points, IsFinite)) points.clear();
  return points;
}

/// Takes over the rings that `fetch` writes into an array.
template <typename Fetch>
Rings FetchRings(int32_t count, Fetch fetch) {
  std::vector<HostPointCollection*> fetched(std::max(0, count));
  Rings rings(fetched.size());
  // The callback runs for a positive count alone. A missing polygon counts as 0 rings, so the
  // callbacks of OuterRings and HolesOf can use the polygon without testing it.
  if (count > 0) fetch(fetched.data());
  // Adopting takes over the reference that comes with each pointer. A slot that the host does not
  // fill becomes an empty pointer.
  std::ranges::transform(fetched, rings.begin(), ComPtr<HostPointCollection>::Adopt);
  return rings;
}

Rings OuterRings(const ComPtr<HostPolygon>& polygon) {
  return FetchRings(Ask(polygon, &HostPolygon::GetOuterRingCount), [&](auto* rings) { polygon->GetOuterRings(rings); });
}

Rings HolesOf(const ComPtr<HostPolygon>& polygon, HostPointCollection* ring) {
  return FetchRings(AskItem(polygon, &HostPolygon::GetHoleCount, ring),
                    [&](auto* holes) { polygon->GetHoles(ring, holes); });
}

void CopyRings(const ComPtr<HostPolygon>& polygon, const Rings& outerRings, Holes holes,
               PondraEngine::AreaFeature& area) {
  for (const ComPtr<HostPointCollection>& ring : outerRings) {
    std::vector<ZtPoint> points = ReadPoints(ring);
    if (points.empty()) continue;
    // The part is added after its points have been read, so an unreadable ring leaves no empty
    // part behind and its holes are not asked for. An unreadable hole is left out while its ring
    // stays.
    AreaPart& part = area.AddRing(0);
    part.outerRing = Polyline(std::move(points));
    if (holes == Holes::Dropped) continue;
    for (const ComPtr<HostPointCollection>& hole : HolesOf(polygon, ring.Get())) {
      if (points = ReadPoints(hole); !points.empty()) part.holes.emplace_back(std::move(points));
    }
  }
}

void MarkAsSimple(const ComPtr<HostGeometry>& geometry) {
  if (const auto simplicity = Query<HostSimplicity>(geometry)) simplicity->MarkAsSimple(VARIANT_TRUE);
}

bool HasCurves(const ComPtr<HostGeometry>& geometry) {
  return IsSet(Query<HostCurveInformation>(geometry), &HostCurveInformation::HasCurves);
}

/// Replaces curves by segments that turn by one degree at most.
void Straighten(const ComPtr<HostGeometry>& geometry) {
  if (const auto densification = Query<HostDensification>(geometry)) densification->Straighten(0.0, c_radiansPerDegree);
  MarkAsSimple(geometry);
}

/// The geometry in the form that is labelled. The host's own is never changed. Null when a copy cannot be had.
ComPtr<HostGeometry> PrepareFeatureGeometry(ComPtr<HostGeometry> geometry) {
  // The generalised form comes first, because it is the one whose curves have to be tested.
  // Straightening changes a geometry in place, hence the copy before it.
  if (const auto form = Query<HostGeneralisedForm>(geometry)) {
    geometry = CopyOf<HostGeometry>(AskObject(form, &HostGeneralisedForm::GetGeneralisedGeometry).Get());
  }
  if (HasCurves(geometry)) {
    geometry = CopyOf<HostGeometry>(geometry.Get());
    Straighten(geometry);
  }
  return geometry;
}

/// Null for an item that is no barrier.
ComPtr<HostPolygon> PrepareBarrier(const OverposterState& state, HostGeometry* item) {
  // Copied at once, since straightening and conversion below both work in place. Conversion comes
  // before the envelope is read, so the corners are already in the map's spatial reference.
  ComPtr<HostGeometry> geometry = CopyOf<HostGeometry>(item);
  if (const auto form = Query<HostGeneralisedForm>(geometry))
    geometry = AskObject(form, &HostGeneralisedForm::GetGeneralisedGeometry);
  if (!geometry) return {};
  if (HasCurves(geometry)) Straighten(geometry);
  if (state.m_spatialReference) geometry->ConvertToSpatialReference(state.m_spatialReference.Get());
  if (IsSet(geometry, &HostGeometry::IsEmpty)) return {};

  if (const auto envelope = Query<HostEnvelope>(geometry)) {
    const auto [xmin, ymin, xmax, ymax] = Ask(envelope, &HostEnvelope::GetBounds);
    // The envelope becomes a ring of four corners, running from the lower left through the lower
    // right. An envelope from (0, 0) to (4, 2) gives (0, 0), (4, 0), (4, 2), (0, 2).
    const ZtPoint corners[] = {{xmin, ymin}, {xmax, ymin}, {xmax, ymax}, {xmin, ymax}};
    geometry = CreateHostGeometry(c_clsidHostPolygon, corners);
  }
  return Ask(Query<HostPointCollection>(geometry), &HostPointCollection::GetPointCount) > 0
             ? Query<HostPolygon>(geometry)
             : nullptr;
}

// Uses the same range as feature weights, which are clamped to 0 to 1000, so a forbidden barrier
// weighs as much as the heaviest feature. An unknown level weighs nothing.
int32_t BarrierWeight(BarrierLevel level) {
  switch (level) {
    case BarrierLevel::Low:
      return 1;
    case BarrierLevel::Medium:
      return 100;
    case BarrierLevel::Forbidden:
      return 1000;
  }
  return 0;
}

/// Whether the engine can give a geometry of that type a label with these properties.
bool Suits(const PondraEngine::LabelPlacementProperties& properties, HostGeometryType type) {
  using enum PondraEngine::PlacementType;
  const PondraEngine::PlacementType placement = properties.GetPlacementType();
  if (placement == Point) return type == HostGeometryType::Point || type == HostGeometryType::Multipoint;
  // Placement types other than point, line and street are taken to be for polygons.
  return type == (placement == Line || placement == Street ? HostGeometryType::Polyline : HostGeometryType::Polygon);
}

/// The work of one `AddFeature` call. Each step answers false when the host lacks what it needs.
class FeatureAdder {
 public:
  FeatureAdder(OverposterState& state, const HostFeature& feature)
      : m_state(state), m_engine(*state.m_engine), m_feature(feature) {}

  bool Add() {
    const ComPtr<HostLabelClass> hostClass = m_state.m_hostLabelClasses[m_feature.classIndex];
    m_properties = Query<HostPlacementProperties>(AskObject(hostClass, &HostLabelClass::GetPlacementProperties));
    const auto textSymbol = AskObject(hostClass, &HostLabelClass::GetTextSymbol);
    const ComPtr<HostGeometry> geometry =
        m_properties && textSymbol ? PrepareFeatureGeometry(m_feature.geometry) : nullptr;
    if (!geometry) return false;

    const HostGeometryType type = Ask(geometry, &HostGeometry::GetType);
    // A geometry of another type is passed over and reported as success, so true does not mean
    // that something was added.
    if (type < HostGeometryType::Point || type > HostGeometryType::Polygon) return true;
    // The text is settled before any engine feature is made. When the class cannot label this type
    // of geometry the whole feature is refused, not just its label; without a text this test is
    // skipped.
    if (!m_feature.text.empty() && !KeepText(type, textSymbol)) return false;

    if (type == HostGeometryType::Point) return AddPoint(Query<HostPoint>(geometry), m_feature.geometry);
    if (type == HostGeometryType::Multipoint) return AddPoints(Query<HostPointCollection>(geometry));
    return type == HostGeometryType::Polyline ? AddPaths(Query<HostGeometryCollection>(geometry)) : AddArea(geometry);
  }

 private:
  bool KeepText(HostGeometryType type, const ComPtr<HostTextSymbol>& textSymbol) {
    const PondraEngine::LabelClass* const labelClass = m_state.m_engineLabelClasses[m_feature.classIndex];
    // The index was checked against the host's classes, so the engine's list has to be at least as
    // long. An empty entry there skips the test of the placement type.
    if (labelClass && !Suits(*labelClass->GetPlacementProperties(), type)) return false;
    // One record serves the whole host feature: each point of a multipoint and each path of a line
    // builds its label from it.
    m_record = &m_state.m_labelTextRecords.emplace_back(m_feature.classIndex, m_feature.id, textSymbol,
                                                        std::u16string(m_feature.text));
    return true;
  }

  PondraEngine::SymbolProperties* ConvertSymbol(HostGeometry* geometry, IUnknown* defaultSymbol) const {
    // The feature's own symbol goes before the default for its geometry type. The plot priority
    // set below comes from the feature's symbol id in both cases.
    const auto symbol = m_feature.symbol ? m_feature.symbol : Query<HostSymbolDrawing>(defaultSymbol);
    PondraEngine::SymbolProperties* const converted =
        ConvertFeatureSymbol(m_state, m_properties.Get(), geometry, symbol.Get());
    if (converted) converted->SetPlotPriority(m_feature.symbolId);
    return converted;
  }

  void AttachText(PondraEngine::Feature& feature) const {
    PondraEngine::RawLabel* const label =
        m_record ? SetupLabelText(m_state, *m_record, m_properties.Get(), m_feature.angle) : nullptr;
    // Without a record or a label the engine feature stays unlabelled, but the caller adds it all
    // the same.
    if (!label) return;
    label->SetUserValue(m_feature.classIndex, LabelTextRecord::c_classSlot);
    feature.AddLabel(label);
  }

  bool AddPoint(const ComPtr<HostPoint>& point, HostGeometry* symbolPlace) {
    if (!point) return false;
    // NaN marks a coordinate that the host does not write. Such a point is skipped as a success,
    // so the other points of a multipoint are still added.
    ZtPoint at{NAN, NAN};
    point->GetCoordinates(&at.x, &at.y);
    if (!IsFinite(at)) return true;

    PondraEngine::SymbolProperties* const symbol = ConvertSymbol(symbolPlace, m_state.m_defaultMarkerSymbol.Get());
    if (!symbol) return false;
    PondraEngine::PointFeature* const feature = m_engine.CreatePointFeature(at.x, at.y);
    feature->SetSymbol(symbol);
    AttachText(*feature);
    m_engine.AddPointFeature(feature);
    return true;
  }

  bool AddPoints(const ComPtr<HostPointCollection>& points) {
    if (!points) return false;
    const auto point = CreateObject<HostPoint>(c_clsidHostPoint);
    for (int32_t i = 0, count = point ? Ask(points, &HostPointCollection::GetPointCount) : 0; i < count; ++i) {
      // One host point is reused and overwritten in each round. A point that cannot be read is
      // skipped, while a missing symbol ends the loop with false; points added before that stay in
      // the engine.
      if (Succeeded(points->ReadPoint(i, point.Get())) && !AddPoint(point, Query<HostGeometry>(point).Get()))
        return false;
    }
    return true;
  }

  bool AddPaths(const ComPtr<HostGeometryCollection>& paths) {
    if (!paths) return false;
    for (int32_t i = 0, count = Ask(paths, &HostGeometryCollection::GetPartCount); i < count; ++i) {
      const auto path = Query<HostPointCollection>(AskObject(paths, &HostGeometryCollection::GetPart, i));
      if (!path) return false;
      const std::vector<ZtPoint> points = ReadPoints(path);
      // A path needs two points to have a direction. Shorter ones, and those that ReadPoints
      // emptied, are left out without failing the feature.
      if (points.size() < 2) continue;

      // Each path gets a symbol of its own, though all are converted from the same feature
      // geometry. A path that fails does not take back those already added.
      PondraEngine::SymbolProperties* const symbol =
          ConvertSymbol(m_feature.geometry, m_state.m_defaultLineSymbol.Get());
      if (!symbol) return false;
      PondraEngine::LineFeature* const feature = m_engine.CreateLineFeature(points);
      feature->SetSymbol(symbol);
      AttachText(*feature);
      m_engine.AddLineFeature(feature);
    }
    return true;
  }

  bool AddArea(const ComPtr<HostGeometry>& geometry) {
    const auto polygon = Query<HostPolygon>(geometry);
    if (!polygon) return false;
    MarkAsSimple(geometry);
    const Rings outerRings = OuterRings(polygon);
    // A polygon without rings is a success with nothing to add, and no symbol is made for it.
    if (outerRings.empty()) return true;

    PondraEngine::SymbolProperties* const symbol = ConvertSymbol(geometry.Get(), m_state.m_defaultFillSymbol.Get());
    if (!symbol) return false;
    // The symbol goes in at creation, unlike for points and lines, where it is set afterwards. The
    // rings are copied before the area is handed to the engine.
    PondraEngine::AreaFeature* const area = m_engine.CreateAreaFeature(symbol);
    area->SetId(m_feature.id);
    AttachText(*area);
    CopyRings(polygon, outerRings, Holes::Kept, *area);
    m_engine.AddAreaFeature(area, m_engine.GetUserFlag());
    return true;
  }

  OverposterState& m_state;
  PondraEngine::LabelEngine& m_engine;
  const HostFeature& m_feature;
  ComPtr<HostPlacementProperties> m_properties;
  LabelTextRecord* m_record = nullptr;
};

}  // namespace

bool AddHostFeature(OverposterState& state, const HostFeature& feature) {
  // The range test must come first, as Add uses the index unchecked. The signed size lets a
  // negative index be compared correctly.
  return feature.classIndex >= 0 && feature.classIndex < std::ssize(state.m_hostLabelClasses) &&
         FeatureAdder(state, feature).Add();
}

void AddHostBarriers(OverposterState& state, BarrierLevel level, HostGeometryCollection* barriers) {
  PondraEngine::LabelEngine& engine = *state.m_engine;
  // One symbol is shared by all barriers of the call. Interior and outline get the same weight, so
  // the edge of a barrier counts as much as its inside.
  PondraEngine::AreaSymbol* const symbol = engine.CreateAreaSymbol(0.0);
  symbol->SetInteriorWeight(BarrierWeight(level));
  symbol->SetWeight(BarrierWeight(level));

  for (int32_t i = 0, count = Ask(barriers, &HostGeometryCollection::GetPartCount); i < count; ++i) {
    const ComPtr<HostPolygon> polygon =
        PrepareBarrier(state, AskObject(barriers, &HostGeometryCollection::GetPart, i).Get());
    const Rings outerRings = OuterRings(polygon);
    // Passes over an item for which PrepareBarrier gave null, as well as a polygon that has no
    // outer ring.
    if (outerRings.empty()) continue;
    PondraEngine::AreaFeature* const area = engine.CreateAreaFeature(symbol);
    // Dropping the holes makes a barrier cover its whole outline: a ring-shaped one also blocks
    // the space in its middle.
    CopyRings(polygon, outerRings, Holes::Dropped, *area);
    engine.AddAreaFeature(area, engine.GetUserFlag());
  }
}

}  // namespace pondra

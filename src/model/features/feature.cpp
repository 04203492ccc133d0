/*
 * Copies, edits, transforms and restores the parts of a feature, and measures the room and the
 * nearest points that labelling asks of it. AssignFrom shares the path, labels and symbol with the
 * source, so CopyGeometry and CopyLabels must follow before the duplicate is changed on its own.
 * Changes to be undone go between PushGeometry and PopGeometry, which both empty the prepared area
 * slots.
 */
#include "model/features/feature.h"

#include <algorithm>
#include <memory>

#include "engine/eng.h"
#include "engine/engine_objects.h"
#include "engine/engine_options.h"
#include "geometry/map_transform.h"
#include "geometry/ring.h"
#include "geometry/segment.h"
#include "model/features/area/prepared_areas.h"
#include "model/labels/raw_label.h"
#include "model/style/placement_properties.h"
#include "model/style/symbol_properties.h"

namespace pondra {
namespace {

/// How many times the reach of its labels a feature needs as room around it.
constexpr double c_labelReachMargin = 4.0;

bool IsSymbolFor(FeatureType type, const SymbolProperties& symbol) {
  if (type == FeatureType::Point) return symbol.AsPoint() != nullptr;
  if (type == FeatureType::Line) return symbol.AsLine() != nullptr;
  return symbol.AsArea() != nullptr;
}

// Any type but point and line gets an area symbol, matching the fallback in IsSymbolFor.
OwnedPtr<SymbolProperties> MakeSymbolWithoutSize(FeatureType type) {
  if (type == FeatureType::Point) return std::make_unique<PointSymbol>(PointShape::None, 0.0, 0.0, 0.0);
  if (type == FeatureType::Line) return std::make_unique<LineSymbol>(0.0, LineSymbolCode{}, 0.0, 0);
  return std::make_unique<AreaSymbol>(0.0);
}

}  // namespace

Feature::Feature(Eng& eng, FeatureType type, Path geometry)
    : m_engine(&eng), m_type(type), m_geometry(MakeCounted<Path>(std::move(geometry))) {}

// The engine, the type and the stack of saved geometries stay those of this feature.
void Feature::AssignFrom(const Feature& source) {
  m_number = source.m_number;
  m_isMirrored = source.m_isMirrored;
  m_geometry = source.m_geometry;
  m_holes = source.m_holes;
  m_labels = source.m_labels;
  m_symbol = source.m_symbol;
  m_smoothedOutlines = source.m_smoothedOutlines;
  m_offsetOutlines = source.m_offsetOutlines;
}

// Puts a path of its own in place of a shared one, since Transform changes the path in place for
// all its holders.
void Feature::CopyGeometry() { SetGeometry(geometry()); }

void Feature::CopyLabels() {
  for (RawLabel*& label : m_labels) {
    label = AddEngineObject(*m_engine, std::make_unique<RawLabel>(*label));
    // The copy must point back to this feature rather than to the one its original belongs to.
    label->SetFeature(this);
  }
}

void Feature::MakeUsable() {
  EnsureSymbolOfOwnType();
  std::erase_if(m_labels, [](const RawLabel* label) { return !label->IsComplete(); });
}

// A missing symbol, or one of another type, gives way to a new one without size that is added to
// the engine. Weight and plot priority carry over from the old symbol, which is itself left
// unchanged.
void Feature::EnsureSymbolOfOwnType() {
  if (m_symbol && IsSymbolFor(m_type, *m_symbol)) return;
  SymbolProperties* const standIn = AddEngineObject(*m_engine, MakeSymbolWithoutSize(m_type));
  if (m_symbol) {
    standIn->SetWeight(m_symbol->weight());
    standIn->SetPlotPriority(m_symbol->plotPriority());
  }
  m_symbol = standIn;
}

PondraEngine::SymbolProperties* Feature::SetSymbol(PondraEngine::SymbolProperties* symbol) {
  // The cast gives null for a null argument or a foreign implementation. For a feature in the
  // table that null is replaced at once, so the caller may get back another symbol than it passed.
  m_symbol = dynamic_cast<SymbolProperties*>(symbol);
  if (IsInTable()) EnsureSymbolOfOwnType();
  return m_symbol;
}

void Feature::AddLabel(PondraEngine::RawLabel* label) {
  RawLabel* const added = dynamic_cast<RawLabel*>(label);
  if (!added || added->CurrentText().empty()) return;
  // Outside the table an incomplete label is accepted, as it may still be filled in; MakeUsable
  // drops those that are not.
  if (!IsInTable() || added->IsComplete()) m_labels.push_back(added);
}

// Counts from 1, so the third label gives 3 and 0 means not found.
int Feature::IndexOfLabel(const RawLabel* label) const {
  const auto found = std::ranges::find(m_labels, label);
  return found == m_labels.end() ? 0 : static_cast<int>(found - m_labels.begin()) + 1;
}

void Feature::SetGeometry(Path path) { m_geometry = MakeCounted<Path>(std::move(path)); }

FeatureEnds Feature::GetEndPoints() const { return {geometry().First(), geometry().Last()}; }

std::optional<Point2D> Feature::GetOppositeEnd(Point2D end) const {
  const auto [first, last] = GetEndPoints();
  if (PointsCoincide(end, first)) return last;
  if (PointsCoincide(end, last)) return first;
  return std::nullopt;
}

void Feature::Transform(const MapTransform& transform) {
  m_geometry->MapCoordinates(transform);
  for (Polyline& hole : m_holes) {
    for (Point2D& point : hole.MutablePoints()) point = transform.MapPoint(point);
  }
  // The outlines are in the old units, and the next run may have another scale.
  m_smoothedOutlines.clear();
  m_offsetOutlines.clear();
}

void Feature::MirrorHorizontally() {
  const Envelope& bounds = m_engine->options().m_mapBounds;
  // Bounds from 10 to 110 give a shift of 120, so x = 30 lands on 120 - 30 = 90.
  Transform({.tx = bounds.xmin + bounds.xmax, .sx = -1.0});
}

void Feature::PushGeometry() {
  // The path is copied, not shared, because a later Transform would otherwise change the saved one
  // too.
  m_saved.push_back({MakeCounted<Path>(geometry()), m_holes});
  m_engine->preparedAreas().ReleaseSlots();
}

// Needs an earlier PushGeometry that has not been popped or discarded yet.
void Feature::PopGeometry() {
  m_geometry = std::move(m_saved.back().path);
  m_holes = std::move(m_saved.back().holes);
  m_saved.pop_back();
  // A slot is recognised by its feature number alone, so an index of the replaced geometry would
  // still pass for current.
  m_engine->preparedAreas().ReleaseSlots();
}

void Feature::DiscardSavedGeometry() {
  if (HasSavedGeometry()) m_saved.pop_back();
}

Envelope FeatureEnvelopeWithSymbolSize(const Feature& feature) {
  const double radius = feature.symbol() ? feature.symbol()->GetRadius() : 0.0;
  return GrowEnvelope(FeatureEnvelope(feature), radius, radius);
}

Envelope FeatureEnvelopeWithSymbols(const Feature& feature) {
  // With a reach of 5 and a symbol radius of 2, the envelope grows by 2 and then by 20.
  const double margin = c_labelReachMargin * FeatureLabelReach(feature);
  return GrowEnvelope(FeatureEnvelopeWithSymbolSize(feature), margin, margin);
}

double FeatureLabelReach(const Feature& feature) {
  double reach = 0.0;
  for (const RawLabel* label : feature.labels()) {
    const LabelPlacementProperties* properties = label->properties();
    // An offset of 3 with a range of 2 and a text measure of 10 reach 15. Without properties the
    // text counts alone.
    const double maxOffset = properties ? properties->offset.offset + properties->offset.offsetRange : 0.0;
    reach = std::max(reach, maxOffset + label->MeasureText());
  }
  return reach;
}

bool IsPointInAnyRing(Point2D point, const RingSet& rings) {
  return std::ranges::any_of(
      rings, [point](const Polyline& ring) { return LocatePointInRing(point, ring) != RingLocation::Outside; });
}

Point2D NearestPointOnPolyline(const Feature& feature, Point2D point) {
  const Path& path = feature.BaseGeometry();
  if (path.Empty()) return point;
  Point2D nearest = path.First();
  double leastDistance = PointDistanceSquared(point, nearest);
  // Starting from the first vertex covers a path of a single point. For (4, 3) and a segment from
  // (0, 0) to (10, 0), the squared distance falls from 25 to 9 at (4, 0); on a tie the earlier
  // segment wins.
  for (int end = 1; end < path.count(); ++end) {
    const Point2D candidate = NearestPointOfSegment(path.Vertex(end - 1), path.Vertex(end), point);
    const double distance = PointDistanceSquared(point, candidate);
    if (distance < leastDistance) {
      nearest = candidate;
      leastDistance = distance;
    }
  }
  return nearest;
}

Point2D NearestPointOnFeature(const Feature& feature, Point2D point, const LabelPlacementProperties* properties) {
  return feature.RefinesNearestPoint(properties) ? NearestPointOnPolyline(feature, point)
                                                 : feature.NearestPoint(point, properties);
}

}  // namespace pondra

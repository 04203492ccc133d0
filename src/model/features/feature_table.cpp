/*
 * Takes in features, prepares them and files each under its type and a number. Lines may be cut to
 * the map bounds and areas divided into pieces first; then `AddFeatureWhole` offers the feature to
 * the list of its type and, if the list accepts it, has `AddFeature` number it and update the
 * sums. Extent and mirroring go by the three lists, so a feature that was only numbered takes no
 * part in them.
 */
#include "model/features/feature_table.h"

#include <algorithm>

#include "engine/eng.h"
#include "engine/engine_objects.h"
#include "engine/engine_options.h"
#include "features/network/line_analysis.h"
#include "geometry/clip.h"
#include "model/features/area/area_feature.h"
#include "model/features/area/area_pieces.h"
#include "model/features/line_feature.h"
#include "model/features/point_feature.h"
#include "model/labels/raw_label.h"

namespace pondra {

FtrTable::FtrTable(Eng& eng, TableRole role)
    : m_pointList(eng, role),
      m_areaList(eng, role),
      m_lineList(std::make_unique<LineFtrList>(eng, role)),
      m_engine(&eng),
      m_role(role) {}

// `LineFtrList` is a complete type here, which its `unique_ptr` needs for deletion.
FtrTable::~FtrTable() = default;

bool FtrTable::Holds(const Feature& feature) const {
  // The range test guards the lookup. The address decides, since `AssignFrom` gives a copy the
  // number of its source.
  return feature.number() >= 1 && feature.number() <= size() && &FeatureByNumber(feature.number()) == &feature;
}

FtrList& FtrTable::ListFor(const Feature& feature) {
  if (feature.type() == FeatureType::Point) return m_pointList;
  return feature.type() == FeatureType::Line ? *m_lineList : m_areaList;
}

void FtrTable::AddFeature(Feature& feature) {
  // Appending first makes the new size the number: the third feature is at position 2 and gets 3.
  m_features.push_back(&feature);
  feature.SetNumber(size());
  m_numVertices += feature.geometry().count();
  m_numLabels += feature.GetNumLabels();
  m_numStreetLabels += static_cast<int>(std::ranges::count_if(feature.labels(), &RawLabel::IsStreetLabel));
}

bool FtrTable::AddFeatureWhole(Feature& feature) {
  // The list keeps duplicates that are both labelled, but one object cannot have two numbers.
  if (Holds(feature)) return false;
  // This comes before the duplicate test, which compares the symbols and looks at the labels that
  // are settled here.
  feature.MakeUsable();
  const DuplicateTest test = IsPlacementTable() ? DuplicateTest::Skip : DuplicateTest::Apply;
  if (!ListFor(feature).AddUniqueFeature(feature, test)) return false;
  AddFeature(feature);
  return true;
}

void FtrTable::AddPointFeature(PointFeature& point) { AddFeatureWhole(point); }

void FtrTable::AddFeatureClipped(LineFeature& line) {
  const Envelope& window = m_engine->options().m_mapBounds;
  if (line.geometry().count() < 2 || EnvelopesDisjointStrict(window, FeatureEnvelope(line))) return;
  if (EnvelopeContainsEnvelope(window, FeatureEnvelope(line))) {
    AddFeatureWhole(line);
  } else {
    AddLinePieces(line);
  }
}

void FtrTable::AddLinePieces(LineFeature& line) {
  Polyline whole;
  AppendPathToPolyline(whole, line.geometry());
  // The pieces are cut before the loop because its first pass overwrites the geometry of `line`. A
  // line that leaves the map and comes back once gives two pieces: `line` and one copy.
  const std::vector<Polyline> pieces =
      ClipPolylineToEnvelope(whole, m_engine->options().m_mapBounds, ClipMode::OpenLine);
  for (const Polyline& piece : pieces) {
    const bool isFirst = &piece == &pieces.front();
    LineFeature& feature = isFirst ? line : *AddEngineObject(*m_engine, std::make_unique<LineFeature>(line));
    feature.SetGeometry(Path::FromPointVector(piece.points()));
    AddFeatureWhole(feature);
  }
}

AreaFeature* FtrTable::AddAreaFeatureClipped(const AreaFeatureImpl& area, LabelledPieces labelled) {
  AreaFeature* lastAdded = nullptr;
  for (AreaFeature* piece : MakeAreaPieces(*m_engine, area, labelled)) {
    // A rejected piece leaves the result alone: if the third of three is a duplicate, the second
    // is returned.
    if (AddFeatureWhole(*piece)) {
      lastAdded = piece;
    } else {
      DetachEngineObject(*m_engine, piece);
    }
  }
  return lastAdded;
}

void FtrTable::MirrorFeatures() {
  for (const FtrList* list : lists()) {
    for (Feature* feature : *list) feature->MirrorOnce();
  }
}

Envelope FtrTable::GetExtent() const {
  Envelope extent = c_noExtent;
  for (const FtrList* list : lists()) extent = UniteExtents(extent, list->GetExtent());
  return extent;
}

std::array<const FtrList*, 3> FtrTable::lists() const { return {&m_pointList, &m_areaList, m_lineList.get()}; }

}  // namespace pondra

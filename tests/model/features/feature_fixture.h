/*
 * Gives tests an engine, an input table and short builders for labelled features. A test builds a
 * feature with Line or Area, puts it into the table, which cuts it to the map, and calls Load when
 * it needs features by number. The builders create their objects through Make, which hands them to
 * the engine, so tests can pass references and addresses about freely. Features of one kind share
 * one properties object, and a test changes that object to choose a placement.
 */
#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/eng.h"
#include "engine/engine_objects.h"
#include "features/network/line_analysis.h"
#include "features/network/line_network.h"
#include "model/features/area/area_feature.h"
#include "model/features/area/area_feature_impl.h"
#include "model/features/feature_tables.h"
#include "model/features/line_feature.h"
#include "model/features/point_feature.h"
#include "model/labels/raw_label.h"
#include "model/style/area_placement_properties.h"
#include "model/style/font.h"
#include "model/style/label_class.h"
#include "model/style/line_placement_properties.h"
#include "model/style/point_placement_properties.h"
#include "model/style/symbol_properties.h"
#include "support/point_matchers.h"
#include "support/printers.h"

namespace pondra {

using Points = std::vector<Point2D>;

/// A closed, clockwise ring.
inline Points BoxRing(const Envelope& box) {
  return {LowerLeft(box), UpperLeft(box), UpperRight(box), LowerRight(box), LowerLeft(box)};
}

inline Points VerticesOf(const Feature& feature) { return VerticesOf(feature.geometry()); }

/// An engine with a map of 100 by 100 and an input table, for tests below the level of a run.
class FeatureFixture : public testing::Test {
 protected:
  FeatureFixture() { eng.SetMapBounds(0, 0, 100, 100); }

  template <typename T, typename... Args>
  T& Make(Args&&... args) {
    return *AddEngineObject(eng, std::make_unique<T>(std::forward<Args>(args)...));
  }

  // Each label gets a class and a font of its own, but the class points to the caller's
  // properties, so a later change to them reaches the labels made before.
  RawLabel& Label(std::u16string_view text, LabelPlacementProperties& properties, double fontSize = 2.0) {
    LabelClass& labelClass = Make<LabelClass>();
    labelClass.SetProperties(&properties);
    labelClass.SetFont(&Make<Font>(FontDescription{.size = fontSize}));
    RawLabel& label = Make<RawLabel>(eng, text);
    label.SetLabelClass(&labelClass);
    return label;
  }

  // With the default empty text the line still gets a label object, yet the table treats such a
  // line as unlabelled when it merges duplicates.
  LineFeature& Line(const Points& points, std::u16string_view text = {}, double width = 1.0) {
    LineFeature& line = Make<LineFeature>(eng, points);
    line.SetSymbol(&Make<LineSymbol>(width, LineSymbolCode::Plain, 0.0, 0));
    line.AddLabel(&Label(text, lineProperties));
    return line;
  }

  /// A labelled area of one part, without a symbol.
  AreaFeatureImpl& Area(const Points& ring, const std::vector<Points>& holes = {}) {
    AreaFeatureImpl& area = Make<AreaFeatureImpl>(nullptr);
    AreaPart& part = area.AddRing(0);
    part.outerRing = Polyline(ring);
    for (const Points& hole : holes) part.holes.emplace_back(hole);
    area.AddLabel(&Label(u"Lake", areaProperties));
    return area;
  }

  // The ring must leave a piece on the map: AddAreaFeatureClipped returns null when nothing is
  // stored, and the result is dereferenced unchecked. If the map cuts the area into several
  // pieces, the reference is to one of them.
  AreaFeature& AddArea(const Points& ring, const std::vector<Points>& holes = {}) {
    return *table.AddAreaFeatureClipped(Area(ring, holes), LabelledPieces::All);
  }

  /// Loads the table into the engine's arrays, as a run does.
  PlacementFtrTable& Load() {
    NodeBranchGraph graph;
    auto& loaded = eng.featureTables().m_placementFtrTable;
    // This replaces the table of an earlier Load, so a reference returned by that call is no
    // longer valid.
    loaded = std::make_unique<PlacementFtrTable>(eng, graph, table, false, 0);
    loaded->LoadFeatures();
    return *loaded;
  }

  // Must stay the first member: the table and the properties below are built with it, and it has
  // to outlive them.
  Eng eng;
  FtrTable table{eng};
  PointLabelPlacementProperties& pointProperties = Make<PointLabelPlacementProperties>(eng);
  LineLabelPlacementProperties& lineProperties = Make<LineLabelPlacementProperties>(eng);
  AreaLabelPlacementProperties& areaProperties = Make<AreaLabelPlacementProperties>(eng);
};

}  // namespace pondra

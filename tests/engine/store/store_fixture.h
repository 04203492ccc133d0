/*
 * Gives store tests an engine with a map extent and short calls that add points, lines, areas,
 * labels and trial positions. A label is made first, with a class and font of its own, and handed
 * to one of the adding calls. These build the feature and its symbol and pass all three to `Load`,
 * which links them, puts the feature into the tables and arrays and returns its number. Objects
 * built through `Make` are owned by the engine, so tests hold plain references and pointers to
 * them.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "engine/engine_objects.h"
#include "engine/run/map_extent.h"
#include "engine/store/position_accessors.h"
#include "model/features/area/area_feature.h"
#include "model/features/feature_tables.h"
#include "model/features/line_feature.h"
#include "model/features/placement_table.h"
#include "model/features/point_feature.h"
#include "model/style/area_placement_properties.h"
#include "model/style/font.h"
#include "model/style/label_class.h"
#include "model/style/line_placement_properties.h"
#include "model/style/point_placement_properties.h"
#include "model/style/symbol_properties.h"
#include "run/load.h"
#include "support/printers.h"

namespace pondra {

/// An engine into whose store features are loaded one by one, unclipped, and numbered in that order. The map is 300 by
/// 400, and every character is 5 wide.
class StoreFixture : public testing::Test {
 protected:
  using Points = std::vector<Point2D>;

  // The member initialisers have already run here, so the three placement classes exist before the
  // map bounds are set. The extent is computed from those bounds, and features are added after
  // this body.
  StoreFixture() {
    eng.SetMapBounds(0, 0, 300, 400);
    RestoreExtentCorners(eng);
    ComputeMapExtent(eng);
    eng.BeginFeatures();
    FortranLoad(eng);
  }

  template <typename T, typename... Arguments>
  T& Make(Arguments&&... arguments) {
    // The unique_ptr gives ownership to the engine; the reference must not be used after `eng` is
    // gone.
    return *AddEngineObject(eng, std::make_unique<T>(std::forward<Arguments>(arguments)...));
  }

  RawLabel* Label(std::u16string_view text, LabelPlacementProperties& properties, double characterSpacing = 0.0) {
    // A fresh key for each label keeps classes apart even where labels share the same placement
    // properties.
    PondraEngine::LabelClass* labelClass = eng.CreateLabelClass(++m_lastClassKey);
    labelClass->SetProperties(&properties);
    labelClass->SetFont(eng.CreateFont({.size = 20.0, .widthFactor = 1.0 / 3.0, .characterSpacing = characterSpacing}));
    RawLabel& label = Make<RawLabel>(eng, text);
    label.SetLabelClass(labelClass);
    return &label;
  }

  int AddPoint(RawLabel* label = nullptr, PondraEngine::PointShape shape = PondraEngine::PointShape::Rectangle) {
    // All points are put at (50, 50), so several of them lie on top of each other.
    return Load(Make<PointFeature>(eng, 50.0, 50.0), eng.CreatePointSymbol(shape, 6.0, 8.0, 0.0), label);
  }

  int AddLine(const Points& points, RawLabel* label = nullptr) {
    return Load(Make<LineFeature>(eng, points), eng.CreateLineSymbol(2.0, PondraEngine::LineSymbolCode::Plain, 0, 0),
                label);
  }

  int AddArea(const Points& ring, RawLabel* label = nullptr, double halfEdge = 0.5) {
    return Load(Make<AreaFeature>(eng, ring), eng.CreateAreaSymbol(halfEdge), label);
  }

  /// Clockwise from the lower left corner.
  static Points Ring(const Envelope& box) {
    // The first corner comes again at the end to close the ring, which makes five points.
    return {LowerLeft(box), UpperLeft(box), UpperRight(box), LowerRight(box), LowerLeft(box)};
  }

  TrialPosition& AddPosition(int ilab) { return LabelObject(eng, ilab).AddTrialPosition(); }

  // Declared ahead of the placement classes, whose initialisers already use it.
  Eng eng;
  PointLabelPlacementProperties& pointClass = Make<PointLabelPlacementProperties>(eng);
  LineLabelPlacementProperties& lineClass = Make<LineLabelPlacementProperties>(eng);
  AreaLabelPlacementProperties& areaClass = Make<AreaLabelPlacementProperties>(eng);
  const Points straightLine = {{0, 0}, {100, 0}};

 private:
  // Symbol and label are attached before the arrays are filled from the feature. The label link is
  // set on both sides, and a null label leaves the feature without one.
  int Load(Feature& feature, PondraEngine::SymbolProperties* symbol, RawLabel* label) {
    feature.SetSymbol(symbol);
    if (label) {
      feature.AddLabel(label);
      label->SetFeature(&feature);
    }
    eng.featureTables().m_placementFtrTable->AddFeature(feature);
    LoadFeatureIntoArrays(eng, feature);
    return feature.number();
  }

  int32_t m_lastClassKey = 0;
};

}  // namespace pondra

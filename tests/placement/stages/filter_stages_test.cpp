/*
 * Checks which labels the two filter stages delete, and that these stages leave the whole map
 * marked as changed. A test builds a small map, runs it up to a filter or calls the filter itself,
 * and reads the deletion code of each label, where 0 is expected of one that stays. The position
 * test sets its trial positions by hand between the run and the filter, so the filter judges
 * those.
 */
#include <gtest/gtest.h>

#include "engine/engine_options.h"
#include "engine/labels/label_pair_state.h"
#include "engine/labels/label_status.h"
#include "engine/run/change_tracking.h"
#include "engine/run/map_extent.h"
#include "engine/run/map_transforms.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_store.h"
#include "features/obstacles/obstacle_groups.h"
#include "placement/placed_map_fixture.h"
#include "placement/stages/label_filter.h"
#include "placement/stages/position_filter.h"
#include "pondra/utf.h"

namespace pondra {
namespace {

int CodeOf(TestMap& map, std::u16string_view text) {
  return static_cast<int>(Lab_DelCode(map.eng(), map.LabelNumber(text)));
}

// The lines are 199.9 and 200.1 long against a limit of 200. Of the areas, "small" has 50 * 50 =
// 2500 and "large" 60 * 60 = 3600 against 3000. "hollow" has 3600 less a hole of 30 * 30 = 900, so
// 2700, and goes only if the hole is taken off. The point stays although its class has a limit
// too.
TEST(LabelFilter, DropsLabelsOfSmallFeaturesAtAnyRasterSize) {
  for (const double mapScale : {1.0, 4.0}) {
    TestMap map;
    map.eng().SetMapScale(map.eng().options().m_mapScale * mapScale);
    map.lineClass()->SetMinFeatureLength(200, FeatureMeasure::Length);
    map.areaClass()->SetMinFeatureLength(3000, FeatureMeasure::Area);
    map.pointClass()->SetMinFeatureLength(200, FeatureMeasure::Length);
    map.AddLine({{10, 10}, {209.9, 10}}, u"short");
    map.AddLine({{10, 50}, {210.1, 50}}, u"long");
    map.AddArea(RingOf({10, 100, 60, 150}), u"small");
    map.AddArea(RingOf({100, 100, 160, 160}), u"large");
    map.AddArea(RingOf({200, 100, 260, 160}), u"hollow", {RingOf({210, 110, 240, 140})});
    map.AddPoint({400, 400}, u"point");
    map.RunThrough(ProcessNumber::FilterLabels);

    // Makes sure that the second round works at a raster scale other than 1, for otherwise it
    // would only repeat the first.
    ASSERT_EQ(map.eng().transforms().m_toRaster.sx == 1.0, mapScale == 1.0);
    for (const auto* text : {u"short", u"small", u"hollow"}) EXPECT_EQ(CodeOf(map, text), 31);
    for (const auto* text : {u"long", u"large", u"point"}) EXPECT_EQ(CodeOf(map, text), 0);
    EXPECT_EQ(map.eng().labelPairs().m_pairedLabelFirst, 0);
  }
}

// Each feature's labels in a row, so that a verdict kept for one feature could leak into the next. A feature's
// repeated vertices are dropped when it is made, so one is repeated just before the filter.
TEST(LabelFilter, DropsEveryLabelOfAFeatureWithARepeatedVertexAndNoOther) {
  TestMap map;
  map.AddLine({{10, 10}, {200, 10}}, u"a1").AddLabel(u"a2", map.lineClass());
  map.AddLine({{10, 50}, {100, 50}, {200, 50}}, u"b1").AddLabel(u"b2", map.lineClass());
  map.AddLine({{10, 90}, {200, 90}}, u"c1").AddLabel(u"c2", map.lineClass());
  Eng& eng = map.RunThrough(ProcessNumber::FilterFeatures);
  // Vertices count from 1. The last one moves onto the middle one, so the final segment has no
  // length.
  SetFeatureVertex(eng, LabelFeatureIndex(eng, map.LabelNumber(u"b1")), 3, {100, 50});
  FILTER_LABELS(eng);

  for (const auto* text : {u"b1", u"b2"}) EXPECT_EQ(CodeOf(map, text), 42) << "b";
  for (const auto* text : {u"a1", u"a2", u"c1", u"c2"}) EXPECT_EQ(CodeOf(map, text), 0);
}

// The filters delete labels anywhere, so the passes after them must look at the whole map.
TEST(FilterStages, LeaveTheirPassesChangedEverywhere) {
  for (const auto& [last, slots] :
       {std::pair{ProcessNumber::FilterLabels, 1}, {ProcessNumber::FilterTrialPositions, 4}}) {
    TestMap map;
    map.AddPoint({100, 100}, u"Oslo");
    map.AddStreet({{10, 10}, {300, 10}}, u"Main Street");
    Eng& eng = map.RunThrough(last);

    const Envelope whole = eng.mapExtent();
    for (int slot = 1; slot <= slots; ++slot) EXPECT_EQ(eng.changeTracking().m_changeRects[slot], whole) << slot;
    EXPECT_TRUE(IsWholeMapChangedOff(eng));
  }
}

using PositionFilter = PlacedMapFixture;

// The barrier spans 50 to 450 by 50 to 250 and holds every centre but the second of "free", at y
// 410. One position clear of it is enough to stay. "lost" and "kept" are in the same plight, so
// the class flag alone makes the difference.
TEST_F(PositionFilter, DeletesALabelWithoutValidPositionUnlessItIsProtected) {
  PointClass& kept = map.NewPointClass();
  kept->SetNeverDelete(true);
  map.AddBarrier({50, 50, 450, 250});
  map.AddPoint({150, 150}, u"lost");
  map.AddPoint({350, 150}, u"kept", kept);
  map.AddPoint({250, 400}, u"free");
  map.RunThrough(ProcessNumber::TrialPositions);
  BuildObstacleGroups(eng);
  SetPositions(u"lost", {{170, 160}});
  SetPositions(u"kept", {{370, 160}});
  SetPositions(u"free", {{270, 160}, {270, 410}});
  FILTER_TRIAL_POSITIONS(eng);

  EXPECT_EQ(CodeOf(map, u"lost"), 71);
  EXPECT_EQ(CodeOf(map, u"kept"), 0);
  EXPECT_EQ(CodeOf(map, u"free"), 0);
}

}  // namespace
}  // namespace pondra

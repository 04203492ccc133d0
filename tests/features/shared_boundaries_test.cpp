#include "features/shared_boundaries.h"

#include "engine/labels/label_pairs.h"
#include "engine/paths/working_paths.h"
#include "engine/store/label_registration.h"
#include "engine/store/store_fixture.h"
#include "layout/path/base_path.h"
#include "support/point_matchers.h"
#include "support/test_map.h"

namespace pondra {
namespace {

using SharedRuns = StoreFixture;

TEST_F(SharedRuns, TheLongestOneCounts) {
  // They meet from y = 10 to 20, part, and meet again from y = 40 to 90.
  const int left = AddArea({{0, 0}, {0, 90}, {50, 90}, {55, 60}, {50, 40}, {40, 30}, {50, 20}, {50, 10}, {0, 0}});
  const int right =
      AddArea({{99, 0}, {50, 10}, {50, 20}, {60, 30}, {50, 40}, {55.005, 60}, {50, 90}, {99, 90}, {99, 0}});
  const int touching = AddArea(Ring({99, 90, 120, 120}));

  const std::optional<SharedRun> run = FindLongestSharedRun(eng, left, right);
  ASSERT_TRUE(run);
  EXPECT_EQ(run->onFirst, (NumberRange{3, 5}));
  EXPECT_EQ(run->onSecond, (NumberRange{5, 7}));
  EXPECT_FALSE(FindLongestSharedRun(eng, right, touching));
}

TEST(SharedBoundaries, RepeatedPairsFaceEachOtherAlongTheEdge) {
  TestMap map;
  map.areaClass()->SetPlacementCode(AreaPlacementCode::Boundary);
  map.areaClass()->SetAreaDistance(36);
  map.AddArea(RingOf({100, 100, 200, 300}), u"West");
  map.AddArea(RingOf({200, 100, 300, 300}), u"Ost");
  Eng& eng = map.RunThrough(ProcessNumber::FilterLabels);

  ASSERT_EQ(LabelCount(eng), 2 + 2 * 3);
  for (const int own : {1, 2}) EXPECT_EQ(Lab_DelCode(eng, own), EDelLabReason::ReplacedByBoundaryLabels);

  // Each stretch has the wider label's 24 and half of what else its third of the edge holds.
  const double stretch = 24 + (200.0 / 3 - 24) / 2;
  const auto middleOfStretch = [&](int ilab) {
    ExtractFeatureSubPath(eng, ilab, SubPathForm::AsDigitised);
    const Polyline& path = WorkingPath(eng, c_basePathSlot);
    EXPECT_NEAR(PolylineLength(path), stretch, 1e-6);
    return Midpoint(path.First(), path.Last());
  };
  std::vector<Point2D> middles;
  for (const int ilab : {3, 5, 7}) {
    ASSERT_EQ(PairedLabel(eng, ilab), ilab + 1);
    middles.push_back(middleOfStretch(ilab));
    EXPECT_THAT(middleOfStretch(ilab + 1), IsAt(middles.back()));
  }
  EXPECT_THAT(middles, testing::UnorderedElementsAre(IsAt(Point2D{200, 400.0 / 3}), IsAt(Point2D{200, 200}),
                                                     IsAt(Point2D{200, 800.0 / 3})));
}

/// Labels so small that thousands of pairs would fit along the edge: each area gets as many labels as a feature may
/// hold, spread over the whole edge.
TEST(SharedBoundaries, NoMorePairsThanAFeatureMayHoldLabels) {
  TestMap map;
  map.areaClass()->SetPlacementCode(AreaPlacementCode::Boundary);
  map.areaClass()->SetAreaDistance(1e-6);
  map.areaClass().font().Scale(0.001);
  map.AddArea(RingOf({100, 100, 200, 300}), u"West");
  map.AddArea(RingOf({200, 100, 300, 300}), u"Ost");
  Eng& eng = map.RunThrough(ProcessNumber::FilterLabels);

  ASSERT_EQ(LabelCount(eng), 2 + 2 * c_maxLabelsPerFeature);
  constexpr double c_width = 0.024;
  constexpr double c_interval = 200.0 / c_maxLabelsPerFeature;
  ExtractFeatureSubPath(eng, 3, SubPathForm::AsDigitised);
  const Polyline& path = WorkingPath(eng, c_basePathSlot);
  EXPECT_NEAR(PolylineLength(path), c_width + (c_interval - c_width) / 2, 1e-9);
  // The first stretch of the western area begins a quarter of its free room below the top of the edge.
  EXPECT_NEAR(std::max(path.First().y, path.Last().y), 300 - (c_interval - c_width) / 4, 1e-9);
}

/// The middle area meets three others. Its first neighbour takes 408 pairs, its second the 592 that the middle one
/// has room for, and its third none: the middle area holds no more labels than any feature may, however many
/// boundaries it has.
TEST(SharedBoundaries, AFeatureWithManyNeighboursHoldsNoMoreLabelsThanAFeatureMay) {
  TestMap map;
  map.areaClass()->SetPlacementCode(AreaPlacementCode::Boundary);
  map.areaClass()->SetAreaDistance(0.221);  // With the labels' 0.024, a pair every 0.245.
  map.areaClass().font().Scale(0.001);
  map.AddArea(RingOf({100, 100, 150, 200}), u"West");
  map.AddArea({{150, 100}, {150, 200}, {150, 450}, {250, 450}, {250, 100}, {150, 100}}, u"Mid");
  map.AddArea(RingOf({250, 100, 350, 450}), u"East");
  map.AddArea(RingOf({150, 450, 250, 500}), u"Nord");
  Eng& eng = map.RunThrough(ProcessNumber::FilterLabels);

  constexpr int c_westPairs = 408;  // 100 / 0.245
  constexpr int c_eastPairs = c_maxLabelsPerFeature - c_westPairs;
  ASSERT_EQ(LabelCount(eng), 4 + 2 * c_maxLabelsPerFeature);
  const int firstEastPair = 4 + 2 * c_westPairs + 1;
  EXPECT_EQ(LabelFeatureIndex(eng, firstEastPair), 2);
  EXPECT_EQ(LabelFeatureIndex(eng, firstEastPair + 1), 3);
  EXPECT_EQ(LabelFeatureIndex(eng, LabelCount(eng)), 3);

  // The eastern pairs are spread over the whole edge of 350.
  const double interval = 350.0 / c_eastPairs;
  ExtractFeatureSubPath(eng, firstEastPair, SubPathForm::AsDigitised);
  EXPECT_NEAR(PolylineLength(WorkingPath(eng, c_basePathSlot)), 0.024 + (interval - 0.024) / 2, 1e-9);
}

}  // namespace
}  // namespace pondra

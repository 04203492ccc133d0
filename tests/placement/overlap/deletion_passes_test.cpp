#include "placement/overlap/deletion_passes.h"

#include "engine/labels/priority_buckets.h"
#include "placement/placed_map_fixture.h"

namespace pondra {
namespace {

class DeletionPasses : public PlacedMapFixture {
 protected:
  /// "test" overlaps "stay" at its chosen position, the second of those given; "back", a background label that others
  /// may cover, stands in the middle.
  int Prepare(std::initializer_list<Point2D> testPositions) {
    PointClass& background = map.NewPointClass();
    background->SetBackground(true);
    map.AddPoint({100, 50}, u"test");
    map.AddPoint({200, 50}, u"stay");
    map.AddPoint({300, 50}, u"back", background);
    map.RunThrough(ProcessNumber::TrialPositions);
    const int test = SetPositions(u"test", testPositions);
    SetChosenPosition(eng, test, 2);
    SetPositions(u"stay", {c_west});
    SetPositions(u"back", {c_middle});
    AddAllLabelsToRaster(eng, c_plainFootprint);
    return test;
  }

  void Run() {
    RepositionSequence repositioning;
    const NumberRange priorities = BuildPriorityBuckets(eng, BucketMode::Numbers);
    SetRasterForOverlapTests(eng);
    DeleteOverlappingLabels(eng, priorities, repositioning);
  }
};

// Its move brings a label's chosen position to the front of its list and chooses again. So a label can land on the
// position that was first, under the very number that it left.
TEST_F(DeletionPasses, KeepALabelThatMovedClearOfOthersUnderTheNumberItLeft) {
  const int test = Prepare({c_middle, c_west + Point2D{12, 0}});
  Run();
  EXPECT_TRUE(IsLabelActive(eng, test));
  EXPECT_EQ(ChosenPosition(eng, test), 2);
  EXPECT_EQ(ChosenCentre(test), c_middle);
  EXPECT_TRUE(IsLabelActive(eng, map.LabelNumber(u"stay")));
}

TEST_F(DeletionPasses, DeleteALabelThatFindsNoPlaceClearOfOthers) {
  const int test = Prepare({c_west + Point2D{6, 0}, c_west + Point2D{12, 0}});
  Run();
  EXPECT_FALSE(IsLabelActive(eng, test));
  EXPECT_EQ(Lab_DelCode(eng, test), EDelLabReason::LostOverlapContest);
  EXPECT_TRUE(IsLabelActive(eng, map.LabelNumber(u"stay")));
}

}  // namespace
}  // namespace pondra

#include "engine/labels/priority_buckets.h"

#include <gmock/gmock.h>

#include "engine/labels/label_order.h"
#include "engine/labels/label_status.h"
#include "engine/labels/priority_state.h"
#include "engine/store/store_fixture.h"

namespace pondra {
namespace {

using testing::ElementsAre;

class Importance : public StoreFixture {
 protected:
  void AddLabel(int32_t priority, int32_t weight = 100, LabelGroup group = LabelGroup::Foreground) {
    auto& properties = Make<PointLabelPlacementProperties>(eng);
    properties.SetPriority(priority);
    properties.SetLabelWeight(weight);
    properties.SetBackground(group == LabelGroup::Background);
    AddPoint(Label(u"Oslo", properties));
  }

  std::vector<int32_t> WeightsDown(LabelGroup group, int priority, NumberRange labels) {
    std::vector<int32_t> weights;
    for (int32_t weight = MaxLabelWeightInPriority(eng, group, priority, labels); weight != c_noSmallerWeight;
         weight = NextSmallerLabelWeightInPriority(eng, group, priority, labels, weight)) {
      weights.push_back(weight);
    }
    return weights;
  }

  std::vector<int32_t> WeightsUp(LabelGroup group, int priority, NumberRange labels) {
    std::vector<int32_t> weights;
    for (int32_t weight = MinLabelWeight(eng, group, priority, labels); weight != c_noLargerWeight;
         weight = NextLargerLabelWeightInPriority(eng, group, priority, labels, weight)) {
      weights.push_back(weight);
    }
    return weights;
  }

  WeightSpread Classify() {
    ClassifyLabelWeights(eng);
    return eng.priorityBuckets().m_labelWeightSpread;
  }
};

TEST_F(Importance, BucketsHoldTheNumbersOfProcessedLabelsAndThePlacesOfAll) {
  for (const int32_t priority : {7, 3, 7, 5000, 3}) AddLabel(priority);
  SetLabelNotProcessed(eng, 5);
  ResetLabelOrder(eng);
  std::ranges::reverse(eng.labelOrder().labels);

  EXPECT_EQ(BuildPriorityBuckets(eng, BucketMode::OrderPlaces), (NumberRange{3, 1024}));
  EXPECT_EQ(GetPriorityLabelRange(eng, 7), (NumberRange{1, 3}));
  EXPECT_EQ(GetPriorityLabelRange(eng, 3), (NumberRange{2, 2}));
  EXPECT_EQ(GetPriorityLabelRange(eng, 3, BucketMode::OrderPlaces), (NumberRange{1, 4}));
  EXPECT_EQ(GetPriorityLabelRange(eng, 0), (NumberRange{1, 5}));
  EXPECT_EQ(GetPriorityLabelRange(eng, 4), std::nullopt);

  BuildPriorityBuckets(eng, BucketMode::UnsortedPlaces);
  EXPECT_EQ(GetPriorityLabelRange(eng, 3, BucketMode::UnsortedPlaces), (NumberRange{2, 5}));

  AddLabel(7);
  RebuildPriorityRanges(eng);
  EXPECT_EQ(GetPriorityLabelRange(eng, 7), (NumberRange{1, 6}));
}

TEST_F(Importance, SharesAccumulateUnlessAllLabelsHaveOnePriority) {
  const auto firstShares = [&] {
    BuildPriorityShares(eng);
    return std::span(eng.priorityBuckets().m_priorityShare).subspan(1, 5);
  };
  for (int added = 0; added < 3; ++added) AddLabel(4);
  EXPECT_THAT(firstShares(), ElementsAre(0, 0, 0, 0, 0));
  AddLabel(2);
  EXPECT_THAT(firstShares(), ElementsAre(0, 0.25, 0.25, 1, 0));
}

TEST_F(Importance, WeightsAreClassifiedByWhereTheyDiffer) {
  AddLabel(1, 300);
  AddLabel(2, 300);
  EXPECT_EQ(Classify(), WeightSpread::None);
  AddLabel(3, 500);
  EXPECT_EQ(Classify(), WeightSpread::BetweenPriorities);
  EXPECT_EQ(MaxLabelWeight(eng, LabelGroup::Foreground), 500);
  EXPECT_EQ(NextSmallerLabelWeight(eng, LabelGroup::Foreground, 500), 300);
  AddLabel(2, 500);
  EXPECT_EQ(Classify(), WeightSpread::WithinPriority);
}

TEST_F(Importance, WalksVisitEachWeightOfTheActiveLabelsInScopeOnce) {
  for (const int32_t weight : {300, 2000, -5, 300, 40}) AddLabel(1, weight);
  AddLabel(2, 77);
  AddLabel(1, 88, LabelGroup::Background);
  SetLabelTemporary(eng, 5);
  Classify();

  EXPECT_THAT(WeightsDown(LabelGroup::Foreground, 1, {1, 7}), ElementsAre(1000, 300, 0));
  EXPECT_THAT(WeightsUp(LabelGroup::Foreground, 1, {1, 7}), ElementsAre(0, 300, 1000));
  EXPECT_THAT(WeightsUp(LabelGroup::Foreground, 1, {3, 7}), ElementsAre(0, 300));
  EXPECT_THAT(WeightsDown(LabelGroup::Background, 1, {1, 7}), ElementsAre(88));
  EXPECT_THAT(WeightsUp(LabelGroup::Background, 2, {1, 7}), testing::IsEmpty());
}

}  // namespace
}  // namespace pondra

/*
 * Sorts the labels into ranges by priority and steps through their weights, so that stages can
 * visit them by importance. Building the buckets fills the presence flags and ranges that later
 * range queries read. Each weight step scans its labels anew and remembers nothing: the caller
 * starts with the largest or smallest weight and hands back the last result until an end value
 * comes. The weights must be classified before such steps, since the stored spread lets them skip
 * scans that could find nothing.
 */
#include "engine/labels/priority_buckets.h"

#include <algorithm>
#include <functional>

#include "engine/labels/label_order.h"
#include "engine/labels/priority_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "model/style/placement_properties.h"

namespace pondra {
namespace {

constexpr int c_numPriorities = PriorityBuckets::c_numPriorities;
constexpr int c_anyPriority = 0;

NumberRange AllLabels(const Eng& eng) { return {1, LabelCount(eng)}; }

/// Where a search for the first and the last of some labels starts.
NumberRange NoLabelsYet(const Eng& eng) { return {LabelCount(eng), 1}; }

// Works from an inverted start: with 9 labels the range begins as 9 to 1, and label 4 makes it 4
// to 4.
void Widen(NumberRange& range, int number) {
  range.first = std::min(range.first, number);
  range.last = std::max(range.last, number);
}

void FindNumberRanges(Eng& eng) {
  auto& ranges = eng.priorityBuckets().m_priorityLabelRange;
  for (PriorityLabelRange& range : ranges) range.numbers = NoLabelsYet(eng);
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    // Labels that are not processed are left out. With two or more labels, a priority that has no
    // processed ones keeps its inverted range, and a loop over it does nothing.
    if (IsLabelProcessed(eng, ilab)) Widen(ranges[Lab_Priority(eng, ilab)].numbers, ilab);
  }
}

void FindPlaceRanges(Eng& eng, BucketMode mode) {
  auto& ranges = eng.priorityBuckets().m_priorityLabelRange;
  for (PriorityLabelRange& range : ranges) range.places = NoLabelsYet(eng);
  for (int place = 1; place <= LabelCount(eng); ++place) {
    const int ilab = mode == BucketMode::OrderPlaces ? eng.labelOrder().LabelAt(place) : place;
    // Unlike the number ranges, places take in labels that are not processed.
    Widen(ranges[Lab_Priority(eng, ilab)].places, place);
  }
  for (PriorityLabelRange& range : ranges) {
    // Only a priority that no label has is still inverted here.
    if (range.places.last < range.places.first) range.places = AllLabels(eng);
  }
}

// Compares each label with the first of its priority and with label 1. Priorities 1, 1, 2 with
// weights 500, 500, 300 give BetweenPriorities; a further label of priority 2 with weight 400
// gives WithinPriority.
WeightSpread MeasureWeightSpread(const Eng& eng) {
  PriorityBuckets::ByPriority<std::optional<int32_t>> firstWeights;
  WeightSpread spread = WeightSpread::None;
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    // Inactive labels are measured too, so the result still holds when labels are deleted or come
    // back.
    const int32_t weight = iprm_rb_lab_wgt(eng, ilab);
    std::optional<int32_t>& firstWeight = firstWeights[Lab_Priority(eng, ilab)];
    if (firstWeight && *firstWeight != weight) return WeightSpread::WithinPriority;
    firstWeight = weight;
    // The scan goes on after this, as a later label may still differ within its priority.
    if (weight != iprm_rb_lab_wgt(eng, 1)) spread = WeightSpread::BetweenPriorities;
  }
  return spread;
}

/// The labels whose weights a walk visits, if they are active.
struct WeightScope {
  LabelGroup group;
  int priority;
  NumberRange labels;
};

/// The weight that follows `current` in a walk that takes weights in the order `precedes`; `end` when none does.
template <typename Order>
int32_t NextWeight(const Eng& eng, const WeightScope& scope, int32_t current, int32_t end, Order precedes) {
  int32_t next = end;
  for (int ilab = scope.labels.first; ilab <= scope.labels.last; ++ilab) {
    if (!IsLabelActive(eng, ilab)) continue;
    if (scope.priority != c_anyPriority && Lab_Priority(eng, ilab) != scope.priority) continue;
    if (GroupOfLabel(eng, ilab) != scope.group) continue;
    const int32_t weight = iprm_rb_lab_wgt(eng, ilab);
    // Both comparisons are strict, so labels of equal weight yield one step. Going down from 800
    // over 900, 500, 700, 500: 900 fails the first test, 500 replaces -1, 700 replaces 500, and
    // the result is 700.
    if (precedes(current, weight) && precedes(weight, next)) next = weight;
  }
  return next;
}

int32_t WeightBelow(const Eng& eng, const WeightScope& scope, int32_t weight) {
  return NextWeight(eng, scope, weight, c_noSmallerWeight, std::greater<>());
}

int32_t WeightAbove(const Eng& eng, const WeightScope& scope, int32_t weight) {
  return NextWeight(eng, scope, weight, c_noLargerWeight, std::less<>());
}

WeightSpread Spread(const Eng& eng) { return eng.priorityBuckets().m_labelWeightSpread; }

}  // namespace

LabelGroup GroupOfLabel(const Eng& eng, int ilab) {
  return iprm_rb_lab_bkg(eng, ilab) ? LabelGroup::Background : LabelGroup::Foreground;
}

bool AnyLabelInGroup(const Eng& eng, LabelGroup group) {
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (IsLabelActive(eng, ilab) && GroupOfLabel(eng, ilab) == group) return true;
  }
  return false;
}

int32_t iprm_rb_lab_wgt(const Eng& eng, int ilab) {
  const LabelPlacementProperties* properties = Lab_Properties(eng, ilab);
  return properties ? properties->labelWeight : 0;
}

NumberRange BuildPriorityBuckets(Eng& eng, BucketMode mode) {
  auto& present = eng.priorityBuckets().m_priorityPresent;
  present.fill(false);
  NumberRange priorities{c_numPriorities, 1};
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    const int priority = Lab_Priority(eng, ilab);
    // Set for labels that are not processed as well, so a priority can be present while its number
    // range is empty.
    present[priority] = true;
    Widen(priorities, priority);
  }
  FindNumberRanges(eng);
  // With Numbers the place ranges keep what an earlier build gave them, so a query by place needs
  // a build by place before it.
  if (mode != BucketMode::Numbers) FindPlaceRanges(eng, mode);
  return priorities;
}

void RebuildPriorityRanges(Eng& eng) {
  FindNumberRanges(eng);
  PriorityBuckets& buckets = eng.priorityBuckets();
  for (int priority = 1; priority <= c_numPriorities; ++priority) {
    // The presence flags are those of the last full build; they are not renewed here.
    if (!buckets.m_priorityPresent[priority]) buckets.m_priorityLabelRange[priority].numbers = AllLabels(eng);
  }
}

std::optional<NumberRange> GetPriorityLabelRange(const Eng& eng, int priority, BucketMode mode) {
  if (priority == c_anyPriority) return AllLabels(eng);
  const PriorityBuckets& buckets = eng.priorityBuckets();
  if (!buckets.m_priorityPresent[priority]) return std::nullopt;
  const PriorityLabelRange& range = buckets.m_priorityLabelRange[priority];
  // Both place modes read the same ranges, which follow whichever of the two modes was built last.
  return mode == BucketMode::Numbers ? range.numbers : range.places;
}

void BuildPriorityShares(Eng& eng) {
  const int32_t numLabels = LabelCount(eng);
  PriorityBuckets::ByPriority<int32_t> counts{};
  NumberRange priorities{c_numPriorities, 1};
  for (int ilab = 1; ilab <= numLabels; ++ilab) {
    const int priority = Lab_Priority(eng, ilab);
    ++counts[priority];
    Widen(priorities, priority);
  }

  auto& shares = eng.priorityBuckets().m_priorityShare;
  shares.fill(0.0);
  for (int priority = priorities.first; priority <= priorities.last; ++priority) {
    // Of four labels, two with priority 1 and one each with 2 and 3, the shares become 0.5, 0.75
    // and 1. Without labels the loop does not run, so there is no division by zero.
    const double ownShare = counts[priority] == numLabels ? 0.0 : static_cast<double>(counts[priority]) / numLabels;
    // Slot 0 stays 0 and gives priority 1 something to add to. An unused priority in between
    // carries the sum on unchanged.
    shares[priority] = ownShare + shares[priority - 1];
  }
}

void ClassifyLabelWeights(Eng& eng) { eng.priorityBuckets().m_labelWeightSpread = MeasureWeightSpread(eng); }

int32_t MaxLabelWeight(const Eng& eng, LabelGroup group) {
  // Starting above the largest weight lets 1000 itself be found; the result is -1 when the group
  // has no active label.
  return WeightBelow(eng, {group, c_anyPriority, AllLabels(eng)}, c_noLargerWeight);
}

int32_t NextSmallerLabelWeight(const Eng& eng, LabelGroup group, int32_t weight) {
  if (Spread(eng) == WeightSpread::None) return c_noSmallerWeight;
  return WeightBelow(eng, {group, c_anyPriority, AllLabels(eng)}, weight);
}

int32_t MaxLabelWeightInPriority(const Eng& eng, LabelGroup group, int priority, NumberRange labels) {
  return WeightBelow(eng, {group, priority, labels}, c_noLargerWeight);
}

int32_t NextSmallerLabelWeightInPriority(const Eng& eng, LabelGroup group, int priority, NumberRange labels,
                                         int32_t weight) {
  // BetweenPriorities ends the walk too, because each priority then has a single weight.
  if (Spread(eng) != WeightSpread::WithinPriority) return c_noSmallerWeight;
  return WeightBelow(eng, {group, priority, labels}, weight);
}

int32_t MinLabelWeight(const Eng& eng, LabelGroup group, int priority, NumberRange labels) {
  // Starting from -1 lets a weight of 0 be found; 1001 means that no label matched.
  return WeightAbove(eng, {group, priority, labels}, c_noSmallerWeight);
}

int32_t NextLargerLabelWeightInPriority(const Eng& eng, LabelGroup group, int priority, NumberRange labels,
                                        int32_t weight) {
  if (Spread(eng) != WeightSpread::WithinPriority) return c_noLargerWeight;
  return WeightAbove(eng, {group, priority, labels}, weight);
}

}  // namespace pondra

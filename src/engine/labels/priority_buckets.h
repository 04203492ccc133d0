#pragma once

#include <cstdint>
#include <optional>

#include "engine/store/number_range.h"

// The stages visit labels by importance: by priority, 1 first, and within a priority by weight, 1000 first. Background
// labels and the others are visited apart.

namespace pondra {

class Eng;

enum class LabelGroup : int8_t { Foreground = 0, Background = 1 };

/// `Foreground` for an empty slot.
LabelGroup GroupOfLabel(const Eng& eng, int ilab);

/// Whether some active label belongs to the group.
bool AnyLabelInGroup(const Eng& eng, LabelGroup group);

/// The label's weight, 0 to 1000; 0 for an empty slot.
int32_t iprm_rb_lab_wgt(const Eng& eng, int ilab);

// Priorities.

/// What a priority's range of labels is counted in.
enum class BucketMode : int8_t {
  Numbers = 0,         ///< Label numbers.
  OrderPlaces = 1,     ///< Places in the `LabelOrder`.
  UnsortedPlaces = 2,  ///< Places, as if the labels had not been sorted.
};

/// Notes which priorities are in use and the numbers of their processed labels, and unless `mode` is `Numbers` the
/// places of all their labels too. Returns the smallest and the largest priority; 1024 to 1 without labels.
NumberRange BuildPriorityBuckets(Eng& eng, BucketMode mode);

/// Finds the label numbers of the priorities in use again, after labels were added. Any other gets all labels.
void RebuildPriorityRanges(Eng& eng);

/// The first and last label of a priority; nothing when it is not in use. Priority 0 stands for all labels.
std::optional<NumberRange> GetPriorityLabelRange(const Eng& eng, int priority, BucketMode mode = BucketMode::Numbers);

/// Sets `m_priorityShare`, from the smallest priority in use to the largest, to the share of the labels that have it or
/// a smaller one. It is 0 when all labels have the same priority.
void BuildPriorityShares(Eng& eng);

// Weights. Only the active labels of the group count; where a priority is given, only those of it among `labels`.

/// What a walk down through the weights ends with, and a walk up.
inline constexpr int32_t c_noSmallerWeight = -1;
inline constexpr int32_t c_noLargerWeight = 1001;

/// Sets `m_labelWeightSpread`. The steps to a next weight rely on it, and find none before it is set.
void ClassifyLabelWeights(Eng& eng);

int32_t MaxLabelWeight(const Eng& eng, LabelGroup group);
int32_t NextSmallerLabelWeight(const Eng& eng, LabelGroup group, int32_t weight);

int32_t MaxLabelWeightInPriority(const Eng& eng, LabelGroup group, int priority, NumberRange labels);
int32_t NextSmallerLabelWeightInPriority(const Eng& eng, LabelGroup group, int priority, NumberRange labels,
                                         int32_t weight);

int32_t MinLabelWeight(const Eng& eng, LabelGroup group, int priority, NumberRange labels);
int32_t NextLargerLabelWeightInPriority(const Eng& eng, LabelGroup group, int priority, NumberRange labels,
                                        int32_t weight);

}  // namespace pondra

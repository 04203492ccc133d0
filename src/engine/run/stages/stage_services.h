#pragma once

#include <cstdint>

// Surveys of the labels that the stages before the placement proper ask for.

namespace pondra {

class Eng;

/// Whether an area whose label may overrun it shares an edge with another feature of the same symbol width. False when
/// the quality does not ask for the test; otherwise it overwrites the marks of all features.
bool FeatureCoincidenceTest(Eng& eng);

/// Where `MaxLabelsPerFeature` takes its answer from.
enum class LabelCountSource { Features = 1, CapacityTable = 2 };

/// The most labels that one feature holds: counted now, or as recorded when the stage began.
int32_t MaxLabelsPerFeature(const Eng& eng, LabelCountSource source);

/// Gives every label that is laid along a street its links, and the ranges of the features that may lie under it.
void CollectZoneLabelRanges(Eng& eng);

}  // namespace pondra

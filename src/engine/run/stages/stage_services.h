#pragma once

#include <cstdint>

// Surveys of the labels that the stages before the placement proper ask for.

namespace pondra {

class Eng;

/// Where `MaxLabelsPerFeature` takes its answer from.
enum class LabelCountSource { Features = 1, CapacityTable = 2 };

/// The most labels that one feature holds: counted now, or as recorded when the stage began.
int32_t MaxLabelsPerFeature(const Eng& eng, LabelCountSource source);

}  // namespace pondra

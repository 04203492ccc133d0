#pragma once

#include <cstdint>

namespace pondra {

class Eng;

/// Deletes points with their labels, the most obstructive first, until some position of the label is clear of them.
/// Only points of this priority or a less important one are taken, and never one of priority 1. The obstacle groups and
/// the priority shares must be built.
void RemovePointFeaturesInTheWay(Eng& eng, int ilab, int32_t priority);

}  // namespace pondra

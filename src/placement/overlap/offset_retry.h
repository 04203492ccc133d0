#pragma once

namespace pondra {

class Eng;

/// Runs `RetryOffsetRangeLabel` for every foreground label that may move away from its feature. A deleted point label
/// comes back when that finds it a better position.
void RetryOffsetRangeLabels(Eng& eng);

/// Makes the label's positions anew at growing shares of its offset range, for as long as it has a conflict, and keeps
/// the best. True when one was better than the position that it had. The label is left in the label raster.
bool RetryOffsetRangeLabel(Eng& eng, int ilab);

}  // namespace pondra

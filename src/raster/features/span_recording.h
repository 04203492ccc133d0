#pragma once

#include <cstddef>
#include <cstdint>

// The record of one erase from the feature raster, from which the feature is put back without any geometry. It can be
// dropped at any time: the feature is then drawn again.

namespace pondra {

class Eng;
struct CellRect;

/// An erase of more spans than this is kept as sums by column instead, as is one whose spans cover more cells than the
/// raster has: putting it back then costs no more than a pass over the cells that it reached.
inline constexpr size_t c_maxFeatureSpans = 50000;

/// Makes `iftr` the remembered feature, unless there is one.
void BeginFeatureSpanRecording(Eng& eng, int iftr);

/// Drops the record and the remembered feature.
void ForgetFeatureSpanList(Eng& eng);

/// Whether the remembered feature or its partner is being erased, so that the cells it is taken out of are recorded.
bool IsFeatureEraseRecorded(const Eng& eng);

/// Notes that `weight` was taken out of the cells, if the remembered feature or its partner is being erased.
void RecordFeatureSpan(Eng& eng, int32_t weight, const CellRect& cells);

/// Writes back all that was recorded, and drops the record.
void ReplayFeatureSpanList(Eng& eng);

}  // namespace pondra

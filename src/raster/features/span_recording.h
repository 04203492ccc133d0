#pragma once

#include <cstddef>
#include <cstdint>

// The record of one erase from the feature raster, from which the feature is put back without any geometry. It can be
// dropped at any time: the feature is then drawn again.

namespace pondra {

class Eng;
struct CellRect;

/// An erase of more spans than this is not worth keeping.
inline constexpr size_t c_maxFeatureSpans = 50000;

/// Makes `iftr` the remembered feature, unless there is one.
void BeginFeatureSpanRecording(Eng& eng, int iftr);

/// Drops the record and the remembered feature.
void ForgetFeatureSpanList(Eng& eng);

/// Notes that `weight` was taken out of the cells, if the remembered feature or its partner is being erased.
void RecordFeatureSpan(Eng& eng, int32_t weight, const CellRect& cells);

/// Writes back all that was recorded, and drops the record.
void ReplayFeatureSpanList(Eng& eng);

}  // namespace pondra

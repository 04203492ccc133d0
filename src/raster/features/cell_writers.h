#pragma once

#include <cstdint>

#include "geometry/cell_rect.h"
#include "raster/features/cell_run.h"

// Writing cells of the feature raster. The cells are clipped to the window, a negative weight erases, and what is
// erased goes into the span record.

namespace pondra {

class Eng;

/// What a write has to do with the footprint of the street in hand.
enum class WriterKind : int8_t {
  Plain = 0,
  Marked = 1,      ///< The cells become part of it.
  Restricted = 2,  ///< Only its cells are written; any that is sets `wroteInFootprint`.
};

/// What a shape is drawn with.
struct CellBrush {
  int32_t weight = 0;
  WriterKind kind = WriterKind::Plain;
};

void AddClippedRect(Eng& eng, int32_t weight, const CellRect& cells);

/// While it lives, the writes of `AddClippedRect` and of the cell runs are summed, and reach the raster only when the
/// outermost one ends, also when a stop unwinds through it. Nothing may read the feature raster meanwhile. The erases
/// are recorded at once, as ever.
class [[nodiscard]] FeatureWritesSummed {
 public:
  explicit FeatureWritesSummed(Eng& eng);
  ~FeatureWritesSummed();
  FeatureWritesSummed(const FeatureWritesSummed&) = delete;
  FeatureWritesSummed& operator=(const FeatureWritesSummed&) = delete;

 private:
  Eng& m_eng;
  bool m_outermost;
};

/// Writes a run of a column or of a row in any of the three ways.
void AddCellRun(Eng& eng, CellBrush brush, const CellRun& run);

/// False for a column or row in which the brush can write nothing, so that its run need not be worked out.
bool BrushReachesLine(const Eng& eng, CellBrush brush, LineKind kind, int32_t line);

}  // namespace pondra

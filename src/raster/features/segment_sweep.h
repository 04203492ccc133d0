#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "geometry/segment.h"
#include "raster/features/cell_run.h"
#include "raster/raster_window.h"

namespace pondra {

/// A segment as the raster's lines meet it: column by column when it is at least as wide as high, else row by row. In
/// its own frame x runs along the sweep and y across it, so one piece of code serves both cases.
struct SegmentSweep {
  /// The segment must have a length.
  SegmentSweep(const RasterWindow& window, const Segment& segment)
      : kind(std::abs(segment.end.x - segment.start.x) >= std::abs(segment.end.y - segment.start.y) ? LineKind::Column
                                                                                                    : LineKind::Row),
        along(kind == LineKind::Column ? window.Columns() : window.Rows()),
        across(kind == LineKind::Column ? window.Rows() : window.Columns()),
        start(InFrame(segment.start)),
        end(InFrame(segment.end)),
        slope((end.y - start.y) / (end.x - start.x)),
        intercept(start.y - slope * start.x) {}

  /// A point of the map in the sweep's frame, and back.
  Point2D InFrame(Point2D point) const { return kind == LineKind::Column ? point : Point2D{point.y, point.x}; }

  bool RunsBackwards() const { return end.x < start.x; }

  /// The lines from one end to the other.
  CellRange AllLines() const { return along.CellsOf(std::min(start.x, end.x), std::max(start.x, end.x)); }

  /// Those of them that lie in the window.
  CellRange LinesInWindow() const { return AllLines().ClippedTo(along.cells); }

  /// Where the segment, prolonged if need be, crosses the middle of a line.
  double CrossingAt(int32_t line) const { return slope * along.CentreOf(line) + intercept; }

  /// How far a band of this width reaches to either side of that crossing.
  double BandReach(double width) const {
    return std::abs(width * 0.5 / std::cos(std::atan2(end.y - start.y, end.x - start.x)));
  }

  LineKind kind;
  RasterAxis along;
  RasterAxis across;
  Point2D start;
  Point2D end;
  double slope;  ///< From -1 to 1.
  double intercept;
};

}  // namespace pondra

#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/cell_rect.h"
#include "raster/labels/column_shapes.h"
#include "raster/raster_window.h"

namespace pondra {

/// What a scan of a quadrilateral adds, column by column, up to each place where it tests the cut-off: after the
/// cells of a column inside the window, and where a column is partly or wholly outside also after their border
/// weight. The sums from 0 are taken as far as a score holds, since a scan adds to sums of at most that.
struct ColumnRuns {
  struct Test {
    int32_t featureRun = 0;
    int32_t labelRun = 0;
    bool prunes = false;  ///< A scan stopped by this test leaves cells of the quadrilateral out.
  };
  /// Every test, for a scan that also tests after border weight; and the tests after cells inside the window alone.
  std::vector<Test> everyTest;
  std::vector<Test> windowTests;
  int32_t featureSum = 0;
  int32_t labelSum = 0;
};

/// The sums under the cells of a quadrilateral, as a scan of all its columns from sums of 0 leaves them: those that a
/// scan has taken in full. Where a cut-off stopped scans of it, the runs of its columns too, which tell where any
/// cut-off stops a scan.
struct QuadSums {
  std::optional<int32_t> featureSum;
  std::optional<int32_t> labelSum;
  std::optional<ColumnRuns> runs;
};

/// The quadrilaterals scored lately, with the sums under their cells, while the rasters, the window and the border
/// weight stay as they were. A search that moves a label by a tiny fraction of a cell scores nearly the same
/// quadrilaterals again and again, and those of a text far smaller than its buffer all nearly coincide. Another
/// quadrilateral takes the sums of a kept one only when it is sure to cover the very same cells: the same columns, and
/// in each column the same rows, which holds when its edges lie closer to the kept ones than any end of a kept
/// section, as worked out, lies to the edge of a row.
class KnownQuadSums {
 public:
  /// What the sums depend on besides the quadrilateral's cells.
  struct Context {
    /// Of each raster: where it is, its stamp, its size and its level shift.
    const void* featureRaster = nullptr;
    uint64_t featureStamp = 0;
    CellRect featureCells = CellRect::Of({}, {});
    int32_t featureShift = 0;
    const void* labelRaster = nullptr;
    uint64_t labelStamp = 0;
    CellRect labelCells = CellRect::Of({}, {});
    int32_t labelShift = 0;
    CellRect labelsWritten = CellRect::Of({}, {});
    CellRect window = CellRect::Of({}, {});
    RasterAxis columns;
    RasterAxis rows;
    int32_t outsideWeight = 0;

    friend bool operator==(const Context&, const Context&) = default;
  };

  /// Forgets every quadrilateral when the context has changed.
  void FitTo(const Context& context) {
    if (context == m_context) return;
    m_context = context;
    m_kept.clear();
    m_byColumns.clear();
    m_next = 0;
    m_lastFound = 0;
  }

  /// The sums of a kept quadrilateral whose cells are those of `shape`, which spans `columns`, to be read and
  /// completed; none when none is kept.
  QuadSums* Find(const QuadColumns& shape, CellRange columns);

  /// Keeps a quadrilateral of at most `c_maxOneByOneColumns` columns, each of which a scan takes on its own. The
  /// sums may be empty: a quadrilateral that a cut-off stopped is kept so that the runs of its columns are worked
  /// out when it is scored again.
  void Keep(const QuadColumns& shape, CellRange columns, const QuadSums& sums);

  static constexpr int64_t c_maxOneByOneColumns = 4096;
  /// Enough for the characters of a long text, each nearly where it was in the last trial.
  static constexpr size_t c_maxKept = 1024;

 private:
  /// How near the cells of a kept quadrilateral are to changing: the ends of its sections, as rows, to the nearest
  /// half row, and the clamped x of its columns to the bends of its chains. They are worked out column by column only
  /// as far as a quadrilateral that comes near needs them: most of those are told apart within a few columns of a
  /// thousand, since the least margin so far can only fall.
  struct Margins {
    double rows = std::numeric_limits<double>::infinity();
    double bends = std::numeric_limits<double>::infinity();
    int32_t nextColumn = 0;  ///< The first column not yet taken into them.
  };

  struct Kept {
    QuadColumns shape;
    CellRange columns;
    CellRange uprightRows;  ///< The rows of every column of an upright shape.
    /// Of the columns from the first up to `nextColumn`; none until another quadrilateral first comes near enough
    /// for them to matter.
    std::optional<Margins> margins;
    QuadSums sums;
    /// The entry found or kept right after this one last time, which is looked at first when this one was found.
    size_t next = c_none;
  };
  static constexpr size_t c_none = SIZE_MAX;

  /// Whether the margins of `kept` over all its columns are above both `bends` and `rows`, taking in as many more of
  /// its columns as it takes to tell.
  bool MarginsExceed(Kept& kept, double bends, double rows) const;

  bool CoversSameCells(Kept& kept, const QuadColumns& shape) const;

  /// The columns of a kept quadrilateral, as a key.
  static std::pair<int32_t, int32_t> ColumnsKey(CellRange columns) { return {columns.first, columns.last}; }

  Context m_context;
  std::vector<Kept> m_kept;
  /// By the columns they span: the entries of `m_kept`, in ascending order. Only a quadrilateral of the same columns
  /// can cover the same cells, and a search of a text of a thousand characters finds none among most of the others.
  std::map<std::pair<int32_t, int32_t>, std::vector<size_t>> m_byColumns;
  size_t m_next = 0;       ///< The entry that a new quadrilateral replaces once all are in use.
  size_t m_lastFound = 0;  ///< The entry found or kept last, where the next search starts.
};

}  // namespace pondra

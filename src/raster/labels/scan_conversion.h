#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "raster/labels/column_shapes.h"
#include "raster/span_undo_list.h"
#include "support/numeric.h"

namespace pondra {

struct LabelRaster;

/// Adds one weight to the cells of shapes in the label raster, as far as they lie in the window. A negative weight
/// erases, and what it erases is recorded while the raster's undo list has an owner.
class FootprintWriter {
 public:
  FootprintWriter(Eng& eng, int32_t weight);

  void FillRasterCellRect(const CellRect& cells) const;
  /// Adds the weight `repeats` times to the cells of a rectangle that lies in the window.
  void FillRepeatedCellRect(const CellRect& inside, int32_t repeats) const;

  /// An upright box. One that touches its neighbour shares a column with it, which gets the weight twice.
  void FillCornerBoxCells(Point2D lowerLeft, Point2D upperRight) const {
    FillRasterCellRect(SegmentBoxTest(m_window, lowerLeft, upperRight));
  }

  /// A counter-clockwise rectangle at any angle; nothing when two neighbouring corners coincide.
  void RasteriseLabelQuad(const Quad& quad) const;

  /// Only the columns in the window are walked, since the others write nothing. The plain run walks those beyond it
  /// too, as far as `c_plainColumnsBeyondWindow` from it.
  void ScanConvertFootprint(const ColumnShape auto& shape) const {
    const CellRange window = m_window.bounds.Columns();
    CellRange columns = ColumnsOf(m_window, shape);
    columns = m_plain ? columns.ClippedTo({SaturateToInt32(int64_t{window.first} - c_plainColumnsBeyondWindow),
                                           SaturateToInt32(int64_t{window.last} + c_plainColumnsBeyondWindow)})
                      : columns.ClippedTo(window);
    for (int64_t column = columns.first; column <= columns.last; ++column) {
      const auto line = static_cast<int32_t>(column);
      FillRasterCellRect(CellRect::Of({line, line}, RowsOf(m_window, shape, line)));
    }
  }

  /// More columns beyond the window than any footprint of a map has, so that a label millions of columns long cannot
  /// hold up the plain run.
  static constexpr int64_t c_plainColumnsBeyondWindow = 65536;

 private:
  /// Writes the weight `repeats` times, a part of an erase that is recorded along with the stamps of its columns.
  [[gnu::noinline]] void FillRecordedCellRect(const CellRect& inside, int32_t repeats) const;

  const RasterWindow& m_window;
  LabelRaster& m_raster;
  int32_t m_weight;
  bool m_plain;
};

/// Gathers the runs that footprint writers add to the label raster while a footprint is laid out and written, beyond
/// the first `c_runsWrittenAtOnce` or beyond those that hold as many cells as the window: each rectangle and weight
/// once with the times it came, written when the footprint is done. The characters of a label far larger than the map
/// each cover the same runs of the window, which were otherwise written, noted and recorded once for each character,
/// millions of cells and gigabytes of notes for each footprint. A footprint cannot cover more cells than the window
/// holds without covering some of them again, and in a narrow window a few hundred characters each cover all of it. The
/// cells wrap at 16 bits, so that adding a weight's units so many times at once leaves them as adding them one by one.
/// The recording of an erase takes a gathered run once with its times, and so holds the erase of such a footprint,
/// which can then be put back without laying the label out again. Nothing reads the raster while a footprint is
/// written.
class FootprintRunMerge {
 public:
  /// While it lives, the runs of a footprint are counted and gathered; one that lives while another does adds its runs
  /// to the other's. It bounds the memory and time that a footprint far larger than the map takes, and so works in a
  /// plain run too.
  class Scope {
   public:
    explicit Scope(Eng& eng);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Eng& m_eng;
    bool m_outermost;
  };

  /// Takes a run, which lies in the window, when it is to wait; false when it is to be written at once.
  bool Gather(int32_t weight, const CellRect& cells) {
    return (--m_runsLeft < 0 || (m_cellsLeft -= cells.CellCount()) < 0) && GatherRun(weight, cells);
  }

  /// A footprint of up to this many runs, and of no more cells than the window holds, is written as it comes, as every
  /// plain label's is.
  static constexpr int64_t c_runsWrittenAtOnce = 4096;

 private:
  bool GatherRun(int32_t weight, const CellRect& cells);

  /// A run is looked for among at most this many gathered ones of its first column, the latest first, and is else
  /// gathered anew.
  static constexpr int c_mostLookedAt = 8;

  /// The runs a footprint may still write at once; more than any footprint has while none is being written.
  int64_t m_runsLeft = INT64_MAX;
  /// The cells a footprint may still write at once, at first those of the window; as many as can be while none is
  /// being written.
  int64_t m_cellsLeft = INT64_MAX;
  std::vector<SpanUndoList::Entry> m_gathered;  ///< In the order in which each first came.
  /// By gathered run: the one gathered before it with the same first column; -1 for none.
  std::vector<int32_t> m_earlierInColumn;
  /// By column from 0: the run of that first column gathered last; -1 for none.
  std::vector<int32_t> m_lastInColumn;
};

/// Writes the recorded erase back, and ends the recording.
void SpanUndoList_Replay(Eng& eng);

}  // namespace pondra

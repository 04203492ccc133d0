#pragma once

#include <cstdint>
#include <vector>

#include "geometry/cell_rect.h"
#include "raster/raster_grid.h"

namespace pondra {

/// The stamps of the columns that a series of writes to one raster reaches, kept so that the series can be undone, and
/// done again, without leaving those columns stale: for each column, the stamp it had before the first write of the
/// series that reached it, and the stamp that the last one left. A column that some other write reached in between is
/// broken off the chain.
///
/// When an undo has written back exactly what the series wrote, no more and no less, a column whose stamp is still the
/// one the series left holds again the cells it held under its stamp from before, and takes that stamp back. The chain
/// then keeps the stamps of the series undone: when the next series writes exactly what that one wrote, a column that
/// it found under the same stamp as that one did holds the very cells that series left, and takes their stamp. Either
/// way, whatever was worked out from the cells under that stamp holds again.
class ColumnStampChain {
 public:
  /// Forgets the columns of the series, and keeps them from now on only when `keep` is true: with nothing worked out
  /// from the raster's columns, no stamp of theirs is worth keeping.
  void Start(bool keep) {
    Reset();
    m_keeping = keep;
  }

  /// Forgets the columns of the series, and keeps none until the next start.
  void Reset() {
    ForgetLinks(m_links, m_linkOfColumn);
    m_keeping = false;
    m_abandoned = false;
  }

  /// Whether the series started keeps the stamps of its columns.
  bool Keeping() const { return m_keeping; }

  /// Gives back no stamp at the next undo: the series wrote what the chain does not know of.
  void Abandon() { m_abandoned = true; }

  /// To be called just before and just after each write of the series, with the columns that it reaches, while the
  /// series keeps its stamps.
  void BeforeWrite(const RasterGrid& raster, CellRange columns);
  void AfterWrite(const RasterGrid& raster, CellRange columns);

  /// Calls `undo`, which writes back exactly what the series wrote, and gives each column that nothing else has
  /// reached since the series its stamp from before. Keeps the stamps of the series for the next one, and forgets its
  /// columns.
  template <class Write>
  void Undo(RasterGrid& raster, Write undo) {
    const bool keeping = m_keeping && !m_abandoned;
    if (keeping) MarkIntactLinks(raster);
    undo();
    EndUndo(raster, keeping);
  }

  /// Whether the stamps of an undone series are kept.
  bool KeepsUndone() const { return !m_undone.empty(); }

  /// To be called once the series has written exactly what the series last undone wrote, before anything else writes
  /// to the raster: gives each column that both series found under the same stamp the stamp that the undone one left.
  void RepeatUndone(RasterGrid& raster);

  /// Forgets the stamps of the series last undone.
  void ForgetUndone() { ForgetLinks(m_undone, m_undoneOfColumn); }

 private:
  struct Link {
    int32_t column = 0;
    bool intact = true;  ///< No other write reached the column between two of the series.
    uint64_t before = 0;
    uint64_t after = 0;
  };

  /// Out of line, since most series keep no stamps.
  void MarkIntactLinks(const RasterGrid& raster);
  void EndUndo(RasterGrid& raster, bool keeping);

  static void ForgetLinks(std::vector<Link>& links, std::vector<int32_t>& linkOfColumn) {
    for (const Link& link : links) linkOfColumn[static_cast<size_t>(link.column - 1)] = -1;
    links.clear();
  }

  bool m_keeping = false;
  bool m_abandoned = false;
  std::vector<Link> m_links;
  std::vector<int32_t> m_linkOfColumn;  ///< By column from 0: the index of its link, -1 for none.
  std::vector<Link> m_undone;           ///< Those of the series last undone that it left intact.
  std::vector<int32_t> m_undoneOfColumn;
};

}  // namespace pondra

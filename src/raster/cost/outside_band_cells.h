#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>

namespace pondra {

/// The number of cells in the bands of columns that a quadrilateral has outside the window, kept for the
/// quadrilaterals scored so far. It follows from the quadrilateral and the mapping of the window alone, and a label
/// that is moved about has the same leaders scored again and again, each of thousands of bands when it runs far off the
/// map. A quadrilateral is found only when all its numbers are bit for bit the same.
class OutsideBandCells {
 public:
  /// The bits of the corners, then of what places the columns and rows of the window: the bands depend on nothing
  /// else.
  using Key = std::array<uint64_t, 15>;

  std::optional<int64_t> Find(const Key& key) const {
    const auto found = m_cells.find(key);
    return found == m_cells.end() ? std::nullopt : std::optional<int64_t>(found->second);
  }

  void Keep(const Key& key, int64_t cells) {
    if (m_cells.size() >= c_maxKept) m_cells.clear();
    m_cells.emplace(key, cells);
  }

 private:
  /// Bounds the memory: about 200 bytes a quadrilateral.
  static constexpr size_t c_maxKept = size_t{1} << 16;

  std::map<Key, int64_t> m_cells;
};

}  // namespace pondra

#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <vector>

namespace pondra {

/// The indices of one dimension of a `BoundedArray`, both ends included.
struct ArrayRange {
  int32_t lower = 1;
  int32_t upper = 0;

  /// The number of indices; 0 when `upper` lies below `lower`.
  constexpr int64_t extent() const { return std::max<int64_t>(int64_t{upper} - lower + 1, 0); }
};

/// An array of `Rank` dimensions, each with a lower bound of its own, in one block with the first index running
/// fastest. New cells are always zero. Debug builds check every index. Whatever allocates throws `std::bad_alloc`
/// when the block cannot be had, and leaves the array as it was.
///
///     BoundedArray<double, 2> grid(columns, rows);                         // indices from 1
///     BoundedArray<int32_t, 2> counts(ArrayRange{0, 20}, ArrayRange{-1, 1});
template <class T, size_t Rank = 1>
class BoundedArray {
  static_assert(Rank >= 1 && !std::same_as<T, bool>, "cells must be addressable: use uint8_t for flags");

 public:
  /// An array without cells, whose lower bounds are 1.
  BoundedArray() = default;

  /// An array whose indices start at 1. A negative extent counts as 0.
  template <std::integral... Extents>
  requires(sizeof...(Extents) == Rank) explicit BoundedArray(Extents... extents)
      : BoundedArray(Shape{ArrayRange{1, static_cast<int32_t>(extents)}...}) {}

  /// An array with the given indices in each dimension.
  template <std::same_as<ArrayRange>... Ranges>
  requires(sizeof...(Ranges) == Rank) explicit BoundedArray(Ranges... ranges) : BoundedArray(Shape{ranges...}) {}

  // Rasters are large: contents are copied only on purpose, with CopyFrom.
  BoundedArray(BoundedArray&&) noexcept = default;
  BoundedArray& operator=(BoundedArray&&) noexcept = default;

  /// The cell at one index for each dimension.
  T& At(std::integral auto... indices) { return m_cells[Offset(indices...)]; }
  const T& At(std::integral auto... indices) const { return m_cells[Offset(indices...)]; }

  /// The number of indices, the first and the last index of a dimension. Dimensions are numbered from 1.
  int32_t Extent(size_t dimension = 1) const { return static_cast<int32_t>(m_extents[dimension - 1]); }
  int32_t Lower(size_t dimension = 1) const { return m_shape[dimension - 1].lower; }
  int32_t Upper(size_t dimension = 1) const { return Lower(dimension) + Extent(dimension) - 1; }

  /// The number of cells.
  size_t count() const { return m_cells.size(); }

  /// All cells in storage order.
  std::span<T> cells() { return m_cells; }
  std::span<const T> cells() const { return m_cells; }

  /// The `length` cells that follow one another in storage from the given cell on; none when it is not positive.
  std::span<T> Run(int64_t length, std::integral auto... indices) {
    return length > 0 ? cells().subspan(Offset(indices...), length) : std::span<T>();
  }
  std::span<const T> Run(int64_t length, std::integral auto... indices) const {
    return length > 0 ? cells().subspan(Offset(indices...), length) : std::span<const T>();
  }

  void Fill(const T& value) { std::fill(m_cells.begin(), m_cells.end(), value); }

  /// Takes over the contents of an array with as many cells.
  void CopyFrom(const BoundedArray& other) {
    assert(other.count() == count());
    if (&other != this) std::copy_n(other.m_cells.begin(), std::min(count(), other.count()), m_cells.begin());
  }

  /// Gives the block back. The first extent becomes 0; the lower bounds and the other extents stay.
  void Free() {
    Shape shape = m_shape;
    shape[0] = WithExtent(0, 0);
    *this = BoundedArray(shape);
  }

  /// Enlarges the array to `extent` cells, keeping its contents. It never shrinks.
  void Grow(int32_t extent) requires(Rank == 1) {
    if (extent <= Extent()) return;
    BoundedArray grown(WithExtent(0, extent));
    std::move(m_cells.begin(), m_cells.end(), grown.m_cells.begin());
    *this = std::move(grown);
  }

  /// Changes both extents, keeping the lower bounds and the cells whose indices remain.
  void Resize(int32_t extent1, int32_t extent2) requires(Rank == 2) {
    BoundedArray resized(WithExtent(0, extent1), WithExtent(1, extent2));
    const int32_t keptLength = std::min(Extent(1), resized.Extent(1));
    const int32_t lastKeptColumn = std::min(Upper(2), resized.Upper(2));
    for (int32_t column = Lower(2); column <= lastKeptColumn; ++column) {
      const std::span<T> kept = Run(keptLength, Lower(1), column);
      std::move(kept.begin(), kept.end(), resized.Run(keptLength, Lower(1), column).begin());
    }
    *this = std::move(resized);
  }

 private:
  using Shape = std::array<ArrayRange, Rank>;

  explicit BoundedArray(const Shape& shape) : m_shape(shape) {
    size_t count = 1;
    for (size_t axis = 0; axis < Rank; ++axis) {
      m_extents[axis] = shape[axis].extent();
      if (m_extents[axis] > 0 && count > m_cells.max_size() / m_extents[axis]) throw std::bad_alloc();
      count *= m_extents[axis];
    }
    m_cells.resize(count);
  }

  ArrayRange WithExtent(size_t axis, int32_t extent) const {
    return {m_shape[axis].lower, m_shape[axis].lower + (std::max(extent, 0) - 1)};
  }

  size_t Offset(std::integral auto... indices) const {
    static_assert(sizeof...(indices) == Rank, "one index for each dimension");
    int64_t offset = 0;
    int64_t stride = 1;
    size_t axis = 0;
    ((offset += stride * Step(axis, indices), stride *= m_extents[axis++]), ...);
    return static_cast<size_t>(offset);
  }

  int64_t Step(size_t axis, int64_t index) const {
    assert(index >= m_shape[axis].lower && index <= m_shape[axis].upper);
    return index - m_shape[axis].lower;
  }

  Shape m_shape{};
  std::array<int64_t, Rank> m_extents{};
  std::vector<T> m_cells;
};

/// Stores four values at the second indices 1 to 4 of a table's `row`.
inline void SetArrayRowOf4(BoundedArray<int32_t, 2>& table, int32_t row, int32_t first, int32_t second, int32_t third,
                           int32_t fourth) {
  int32_t column = 0;
  for (const int32_t value : {first, second, third, fourth}) table.At(row, ++column) = value;
}

}  // namespace pondra

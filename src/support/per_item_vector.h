#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace pondra {

/// Empties a vector and gives its storage back, which `clear` does not.
template <class T>
void FreeGrowableArray(std::vector<T>& array) {
  std::vector<T>().swap(array);
}

/// One value for each feature or label, addressed by the item's number from 1. It grows as it is written, so its size
/// is not the number of items. Debug builds check every number.
template <class T>
class PerItemVector {
 public:
  PerItemVector() = default;
  explicit PerItemVector(int32_t size, const T& value = T()) { Assign(size, value); }

  /// The value of an item in 1..size().
  decltype(auto) Get(int32_t item) const { return m_values[Position(item)]; }
  decltype(auto) operator[](int32_t item) const { return m_values[Position(item)]; }
  decltype(auto) operator[](int32_t item) { return m_values[Position(item)]; }

  /// The value of an item, or `fallback` for any number that the vector does not hold.
  T GetOr(int32_t item, const T& fallback = T()) const { return Has(item) ? Get(item) : fallback; }

  /// In a vector of per-item vectors: the value of `item` in vector number `column`.
  decltype(auto) Get2(int32_t column, int32_t item) const { return Get(column).Get(item); }

  /// Stores the value of an item from 1 up. When the vector must grow, the items skipped receive `value` too.
  void Set(int32_t item, const T& value) {
    if (item > size()) {
      m_values.resize(item, value);
    } else {
      (*this)[item] = value;
    }
  }

  /// The value of an item from 1 up, to be written. When the vector must grow, the new items are zero.
  decltype(auto) GrowTo(int32_t item) {
    if (item > size()) m_values.resize(item);
    return (*this)[item];
  }

  /// Adds an item and returns its number.
  int32_t Append(T value) {
    m_values.push_back(std::move(value));
    return size();
  }

  /// Makes the vector hold `size` items, all equal to `value`. A negative size counts as 0.
  void Assign(int32_t size, const T& value = T()) { m_values.assign(size > 0 ? size : 0, value); }

  /// Makes the vector hold `size` items: those it has keep their values, new ones are zero.
  void Resize(int32_t size) { m_values.resize(size > 0 ? size : 0); }

  /// Removes all items and gives the storage back.
  void Free() { FreeGrowableArray(m_values); }

  bool Has(int32_t item) const { return item >= 1 && item <= size(); }
  int32_t size() const { return static_cast<int32_t>(m_values.size()); }
  bool empty() const { return m_values.empty(); }

  auto begin() { return m_values.begin(); }
  auto end() { return m_values.end(); }
  auto begin() const { return m_values.begin(); }
  auto end() const { return m_values.end(); }

 private:
  size_t Position(int32_t item) const {
    assert(Has(item));
    return static_cast<size_t>(item) - 1;
  }

  std::vector<T> m_values;
};

}  // namespace pondra

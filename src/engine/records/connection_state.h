#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace pondra {

/// A line that meets others at a connection record.
struct ConnectionMember {
  /// The line's feature number. Among records of all vertices it is positive where the line goes on towards its last
  /// vertex and negative where towards its first, so a line that passes through is a member twice. Among records of
  /// line ends it is always positive. A ring that closes at the record is a member twice.
  int32_t reference = 0;

  int feature() const { return std::abs(reference); }

  friend bool operator==(const ConnectionMember&, const ConnectionMember&) = default;
};

/// A cell of the working extent, which is cut along each axis into slices of a hundredth.
struct SliceCell {
  static constexpr int c_numSlices = 101;  ///< The last one starts at the far edge.
  static constexpr int c_numKeys = c_numSlices * c_numSlices;

  int32_t kx = 0;  ///< The slice along x, from 0.
  int32_t ky = 0;

  int32_t key() const { return kx * c_numSlices + ky; }
};

/// A point of the map at which lines meet.
struct ConnectionRecord {
  std::vector<ConnectionMember> members;
  int32_t feature = 0;  ///< The point is this vertex, from 1, of this feature's current geometry.
  int32_t vertex = 0;
  SliceCell cell;
};

/// Where street pieces meet, with the index that finds the record at a point. A plain value: assignment saves and
/// restores it, and a fresh one is empty. A record keeps the numbers of features that leave the run.
struct ConnectionState {
  std::vector<ConnectionRecord> records;  ///< Record number r is entry r - 1.
  std::vector<int32_t> sortedIndex;       ///< Entries of `records`, from 0, in the order of their cell keys.

  /// For each cell key, where its records start in `sortedIndex`; then their end.
  std::vector<int32_t> cellIndex = std::vector<int32_t>(SliceCell::c_numKeys + 1);

  bool lookUpByCell = false;  ///< A look-up searches the point's cell only; otherwise its whole slice along x.
  int32_t linkCounter = 0;    ///< The last link number given to a pair of street labels.
};

}  // namespace pondra

#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace pondra {

/// A line that meets others at a connection record.
struct ConnectionMember {
  /// The line's feature number. Among records of all vertices it is positive where the line goes on towards its last
  /// vertex and negative where towards its first, so a line that passes through is a member twice.
  int32_t reference = 0;
  double value = 0.0;  ///< The line's angle at the record, where a pass has measured it.
};

/// A point of the map at which lines meet.
struct ConnectionRecord {
  std::vector<ConnectionMember> members;
  int32_t feature = 0;  ///< The point is this vertex, from 1, of this feature's current geometry.
  int32_t vertex = 0;
  int32_t kx = 0;  ///< The slice of the working extent that holds the point, along x and along y.
  int32_t ky = 0;
  int32_t cellKey = 0;  ///< kx times the number of slices, plus ky.
};

/// Where street pieces meet, with the indexes that find the record at a point. A plain value: assignment saves and
/// restores it, and a fresh one is empty.
struct ConnectionState {
  static constexpr int c_numSlices = 101;  ///< Along each axis, from 0; each is a hundredth of the working extent.
  static constexpr int c_numCells = c_numSlices * c_numSlices;

  /// For each slice the first position, from 1, of its records in `sortedIndex`; then one past the last record.
  using SliceIndex = std::array<int32_t, c_numSlices + 1>;

  /// Which records lie in a slice cell, while they are being made.
  struct Presence {
    bool anyRecord = false;
    bool ofGridCell = false;  ///< One made for the cell of the coarse grid that is in hand.
    bool ofStraddler = false;
  };

  bool cellIndexValid = false;  ///< Records are looked up through `cellIndex`; otherwise through `sliceIndex`.
  int32_t linkCounter = 0;      ///< The last link number given to a pair of street labels.

  /// Of all records. While they are being made: by cell of the coarse grid, the number of its first record.
  SliceIndex sliceIndex{};
  SliceIndex straddlerSliceIndex{};  ///< Of the records of the lines that lie in no single cell of the coarse grid.
  std::vector<int32_t> cellIndex = std::vector<int32_t>(c_numCells + 1);  ///< Like a slice index, by cell key.
  std::vector<Presence> presence = std::vector<Presence>(c_numCells);     ///< By cell key.

  std::vector<ConnectionRecord> records;  ///< Record number r is entry r - 1.
  std::vector<int32_t> sortedIndex;       ///< Entries of `records`, from 0, in the order of their cell keys.
};

}  // namespace pondra

#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace pondra {

/// One value for each word of a street label or each line of a stacked one, numbered from 1. An entry that was never
/// written has the start value.
template <typename Value, Value start = Value{}>
class PerWord {
 public:
  Value operator[](int32_t word) const { return word < static_cast<int32_t>(m_values.size()) ? m_values[word] : start; }

  void Set(int32_t word, Value value) {
    if (word >= static_cast<int32_t>(m_values.size())) m_values.resize(word + 1, start);
    m_values[word] = value;
  }

  void Reset() { m_values.clear(); }

 private:
  std::vector<Value> m_values;
};

/// Copies of a street position's word distances, one entry for each word from 1, to be put back later.
struct PartDistSave {
  std::vector<double> dist1;  ///< The working copy: each save overwrites it.
  std::vector<double> dist2;

  /// The baseline copies: a stack each, so that saves and restores nest.
  std::vector<std::vector<double>> dist3;
  std::vector<std::vector<double>> dist4;
};

/// How the words of the position in hand lie on their paths.
struct LaidWords {
  PerWord<int8_t> StackedLineDirections;  ///< +1 along the working path, -1 against it.
  PerWord<int32_t> g_partPathSlot;        ///< The working path that carries the word.
  PerWord<int8_t, 1> StreetPartSwitches;  ///< 0 for a word that the layout leaves out.
  PerWord<int32_t> g_wordEndClass;        ///< Its row of `OffsetLengthTable`; 0 for an inner word.

  double g_pieceWidth1 = 0.0;  ///< The widths of the first and the last line of a split text.
  double g_pieceWidth2 = 0.0;

  double g_currentClearance = 0.0;  ///< The clearance from the street's start of centred text laid last.
  PartDistSave g_partDistSave;
};

}  // namespace pondra

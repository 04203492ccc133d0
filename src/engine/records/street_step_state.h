#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace pondra {

/// The ways in which a street label can give way to fit.
enum class StreetStep : int8_t {
  Abbreviation = 1,
  Hyphenation = 2,
  Split = 3,
  FreeEnds = 4,
  Compression = 5,
  Reduction = 6,
  Shift = 7,
  Spacing = 8,
};

/// How many ways there are: the steps run from 1 to this.
inline constexpr int c_streetStepCount = static_cast<int>(StreetStep::Spacing);

/// How far the search has gone in each of those ways.
struct StreetStepTable {
  struct Column {
    int32_t running = 0;  ///< Carried from one entry of the search sequence to the next.
    int32_t value = 0;    ///< In force for this attempt.
    int32_t maximum = 0;  ///< 0 when the label cannot give way like this.
  };

  Column& operator[](StreetStep step) { return columns[static_cast<int>(step) - 1]; }
  const Column& operator[](StreetStep step) const { return columns[static_cast<int>(step) - 1]; }

  /// The maximum of column 1 to `c_streetStepCount`; 0 for any other.
  int32_t Maximum(int column) const {
    return column >= 1 && column <= c_streetStepCount ? columns[column - 1].maximum : 0;
  }
  int32_t Maximum(StreetStep step) const { return (*this)[step].maximum; }
  int32_t ValueInForce(StreetStep step) const { return (*this)[step].value; }

  void SetMaximum(StreetStep step, int32_t maximum) { (*this)[step].maximum = maximum; }

  /// Both the running value and the one in force.
  void SetValue(StreetStep step, int32_t value) { (*this)[step].running = (*this)[step].value = value; }

  void SetValueInForce(StreetStep step, int32_t value) { (*this)[step].value = value; }

  /// The value in force becomes the running one again.
  void RestoreValueInForce(StreetStep step) { (*this)[step].value = (*this)[step].running; }

  std::array<Column, c_streetStepCount> columns{};
};

/// One attempt of the search: how it differs from the one before.
struct SequenceEntry {
  StreetStep step = StreetStep::Abbreviation;
  int32_t delta = 0;  ///< Added to that step's running value; 0 for an attempt that changes nothing.
  int32_t mode = 0;   ///< 0 to 4, handed to the search with the entry.
};

/// How many values each size step has. A size variant's number is made of them as of the digits of a mixed radix.
struct SizeVariantExtents {
  int32_t compression = 1;
  int32_t reduction = 1;
  int32_t shift = 1;
  int32_t spacing = 1;
};

/// The most abbreviation levels that a street position tells apart: its level is a byte, and the step search keys its
/// attempts by levels 0 to 200.
inline constexpr int32_t c_maxStreetAbbreviationLevels = 200;

/// The text steps that the step search keys its attempts by: mode 0..4, abbreviation 0..200, split 0..3, hyphenation
/// 0..1 and free line ends 0..3.
inline constexpr int c_stepVisitedEntries = 5 * (c_maxStreetAbbreviationLevels + 1) * 4 * 2 * 4;

/// The search for a form in which a street label fits.
struct StreetSteps {
  StreetStepTable table;
  std::string g_sequenceScript;  ///< The order of the attempts; see `InterpretPositionSequence`.
  std::vector<SequenceEntry> g_sequenceTable;
  std::bitset<c_stepVisitedEntries> g_stepVisited;  ///< The text steps tried in this pass, whatever their sizes.
  SizeVariantExtents m_lineWorkExtents;
  std::array<int32_t, 4> g_stepMinimum{};  ///< Where this pass starts the first four steps; below 1 for no minimum.
  double g_rdcCapX = 100.0;                ///< A label is never larger than the one it is linked to; in percent.
  double g_rdcCapY = 100.0;
};

}  // namespace pondra

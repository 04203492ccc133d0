#pragma once

#include <array>
#include <cstdint>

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

/// How far the search has gone in each of those ways.
struct StreetStepTable {
  struct Column {
    int32_t running = 0;  ///< Carried from one entry of the search sequence to the next.
    int32_t value = 0;    ///< In force for this attempt.
    int32_t maximum = 0;  ///< 0 when the label cannot give way like this.
  };

  Column& operator[](StreetStep step) { return columns[static_cast<int>(step) - 1]; }
  const Column& operator[](StreetStep step) const { return columns[static_cast<int>(step) - 1]; }

  std::array<Column, 8> columns{};
};

/// The search for a form in which a street label fits.
struct StreetSteps {
  StreetStepTable table;
  std::array<int32_t, 4> g_stepMinimum{};  ///< Where this pass starts the first four steps; below 1 for no minimum.
  double g_rdcCapX = 100.0;                ///< A label is never larger than the one it is linked to; in percent.
  double g_rdcCapY = 100.0;
};

}  // namespace pondra

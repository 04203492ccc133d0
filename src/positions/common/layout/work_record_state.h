#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace pondra {

/// The measures of the label that is being laid out. Both tables are indexed from 1. For a street label they hold the
/// widths and spans of its words, for any other the widths and heights of its whole and its split text.
struct LabelWorkRecord {
  static constexpr int c_wordWidthEntries = 108;
  static constexpr int c_partSpanEntries = 304;

  std::array<double, c_wordWidthEntries + 1> WordWidthTable{};
  std::vector<double> PartSpanTable = std::vector<double>(c_partSpanEntries + 1);  ///< Grows with the word count.

  bool g_holdWordMeasure = false;      ///< A street's words are being adjusted: its text is measured once only.
  int32_t g_heldWordMeasureCount = 0;  ///< The measurements asked for since that hold began.
  double m_meanCharWidth = 0.0;        ///< Left by `MeanCharacterWidth`.
};

}  // namespace pondra

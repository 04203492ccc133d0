#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace pondra {

/// The entries of the word width table for a label that is not laid along a street.
enum class WorkX {
  SplitWidth = 2,  ///< The widest line of split text.
  FirstLineWidth = 3,
  LastLineWidth = 4,
  WholeWidth = 5,       ///< Of the text on one line, and of the split text; without margins.
  WholeSplitWidth = 6,  ///< The last: clearing the tables relies on it.
};

/// The entries of the part span table for such a label. Tops and bottoms say how far the glyphs reach beyond the text's
/// height and baseline, less what the label's box absorbs; they are 0 in the modes that leave the box out.
enum class WorkY {
  TextHeight = 1,   ///< Only of text that the host has measured: read it through `GetLabelDimY1`.
  SplitHeight = 2,  ///< Read it through `GetLabelDimY2`.
  WholeHeight = 3,  ///< Of the text on one line, and of the split text; without margins.
  WholeSplitHeight = 4,
  Bottom = 5,
  SplitBottom = 6,
  Top = 7,
  SplitTop = 8,
  // The same for the part of the longer line that overhangs the shorter one, by justification.
  OverhangLeft = 9,
  OverhangRight = 10,
  OverhangCentreStart = 11,
  OverhangCentreEnd = 12,
  // How far each of two lines moves outwards to clear the descenders of the first, by justification.
  SplitGapLeft = 13,
  SplitGapRight = 14,
  SplitGapCentre = 15,  ///< The last: clearing the tables relies on it.
};

/// A side of a label's text block.
enum class TextEdge { Left = 1, Right = 2 };

/// One line of stacked text.
struct StackedLine {
  double width = 0.0;
  double height = 0.0;
  double baseline = 0.0;  ///< From the top of the label's margin, so negative.
};

/// The measures of the label that is being laid out. Both tables are indexed from 1. For a street label they hold the
/// widths and spans of its words, for any other the widths and heights of its whole and its split text, which are read
/// as in `record[WorkX::SplitWidth]`.
struct LabelWorkRecord {
  static constexpr int c_wordWidthEntries = 108;
  static constexpr int c_partSpanEntries = 304;

  double& operator[](WorkX entry) { return m_wordWidths[static_cast<size_t>(entry)]; }
  double operator[](WorkX entry) const { return m_wordWidths[static_cast<size_t>(entry)]; }
  double& operator[](WorkY entry) { return m_partSpans[static_cast<size_t>(entry)]; }
  double operator[](WorkY entry) const { return m_partSpans[static_cast<size_t>(entry)]; }

  /// An entry of the word width table by number.
  double WordWidthAt(size_t entry) const { return m_wordWidths[entry]; }
  void SetWordWidth(size_t entry, double width) {
    heldLoad.ilab = 0;
    m_wordWidthsWritten = std::max(m_wordWidthsWritten, entry);
    m_wordWidths[entry] = width;
  }

  /// An entry of the part span table by number; 0 beyond its end.
  double PartSpanAt(size_t entry) const { return entry < m_partSpans.size() ? m_partSpans[entry] : 0.0; }
  /// The table grows to hold the entry, since a text may have any number of words.
  void SetPartSpan(int entry, double value) {
    heldLoad.ilab = 0;
    const auto index = static_cast<size_t>(entry);
    if (index >= m_partSpans.size()) m_partSpans.resize(index + 1);
    m_partSpansWritten = std::max(m_partSpansWritten, index);
    m_partSpans[index] = value;
  }

  /// Sets every entry of both tables to 0, and the part span table back to its first size. Unless `plain`, only the
  /// entries that can have been written since the last clearing are cleared.
  void ClearTables(bool plain);

  /// The size of the text without margins, on one line for `splId` 0 and otherwise split.
  double WholeWidth(int splId) const { return (*this)[splId == 0 ? WorkX::WholeWidth : WorkX::WholeSplitWidth]; }
  double WholeHeight(int splId) const { return (*this)[splId == 0 ? WorkY::WholeHeight : WorkY::WholeSplitHeight]; }

  /// The split gap of a justification. Any `justId` but left and right counts as centred, here and below.
  double SplitGap(int justId) const;

  /// The distance of line 1 or 2 of split text from an edge of the text block.
  double JustificationOffset(int line, TextEdge edge, int justId) const;

  std::array<double, 2> lineSlack{};  ///< By how much each of two lines is shorter than the text block.
  /// From the top. Filled for a position of a label in part mode, and for text that the host has measured.
  std::vector<StackedLine> lines;

  /// What the lines of a position of a label in part mode follow from besides the characters of its text: the
  /// position's separator mask, the label's split and its text's character range.
  struct LineBreaks {
    uint64_t separatorMask = 0;
    int32_t splitIndex = 0;
    int32_t firstChar = 0;
    int32_t lastChar = -1;
    bool operator==(const LineBreaks&) const = default;
  };

  /// While `LabelMeasuresHeld` lives: the label whose measures the tables hold from its last load, 0 for none, and
  /// whether they take in its box. For a label in part mode also whether its lines were stacked for a position, the
  /// character ranges of those lines, what they follow from and the margin that placed their baselines.
  struct HeldLoad {
    bool holding = false;
    int ilab = 0;
    bool includesBox = false;
    bool stacked = false;
    std::vector<std::pair<int32_t, int32_t>> parts;
    LineBreaks breaks;
    double margin = 0.0;
    std::vector<std::pair<int32_t, int32_t>> nextParts;  ///< The lines of the position being loaded.
    LineBreaks nextBreaks;
  };
  HeldLoad heldLoad;

  bool g_holdWordMeasure = false;      ///< A street's words are being adjusted: its text is measured once only.
  int32_t g_heldWordMeasureCount = 0;  ///< The measurements asked for since that hold began.
  double g_wordMeasureScaleX = 1.0;    ///< The size of the position whose words were measured last, which a hold keeps.
  double g_wordMeasureScaleY = 1.0;
  double m_meanCharWidth = 0.0;  ///< Left by `MeanCharacterWidth`.

 private:
  std::array<double, c_wordWidthEntries + 1> m_wordWidths{};
  std::vector<double> m_partSpans = std::vector<double>(c_partSpanEntries + 1);
  // A label is laid out many times over, and most of it leaves nearly all of both tables at 0: so a clearing clears
  // the named entries and those written by number since the last one, which are no further than these.
  size_t m_wordWidthsWritten = 0;
  size_t m_partSpansWritten = 0;
};

}  // namespace pondra

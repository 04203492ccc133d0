#pragma once

#include <array>
#include <cstddef>

#include "engine/store/placement_kind.h"

// The measures that the store keeps of each label. Labels laid along a street, and labels of shared area boundaries,
// use some columns for other things: those have a second name. Lengths are in raster units, at the label's current
// size.

namespace pondra {

/// The columns of `LabelDimX`.
enum class DimX {
  TextWidth = 1,   ///< On one line, with spacing and kerning.
  SplitWidth = 2,  ///< The wider of the two lines; 0 for a label without a split.
  FirstLineWidth = 3,
  SecondLineWidth = 4,
  GlyphWidth = 5,  ///< The glyphs alone.

  StartJunction = 2,    ///< The stretch at the street's start that lies within a junction.
  EndJunction = 3,      ///< The same at its end.
  PieceGeneration = 4,  ///< That of the label's feature.
  ChainLink = 6,        ///< One more than the number of the linked label, with the sign of the link.

  PartStart = 6,  ///< Where a boundary label's stretch of the outline begins.
};

/// The columns of `LabelDimY`. Tops and bottoms are those of the glyphs, from the baseline of their line.
enum class DimY {
  TextHeight = 1,
  SplitHeight = 2,  ///< Of two lines.
  Bottom = 3,
  SecondLineBottom = 4,
  Top = 5,
  FirstLineTop = 6,

  // How far the part of the longer line that overhangs the shorter one reaches towards it, by justification.
  OverhangLeft = 7,
  OverhangRight = 8,
  OverhangCentreStart = 9,
  OverhangCentreEnd = 10,

  // The bottom of the part of the first line that stands above the second, by justification.
  SharedBottomLeft = 11,
  SharedBottomRight = 12,
  SharedBottomCentre = 13,

  ParentStreet = 2,  ///< The street that the label's piece was cut from.
  PartEnd = 14,      ///< Where a boundary label's stretch of the outline ends.
};

/// The columns of a street label's two ranges of the features of one kind that may lie under it: together they are
/// its `LabelRangeColumns`.
constexpr DimY RangeAColumn(PlacementKind kind) { return static_cast<DimY>(2 * static_cast<int>(kind) + 5); }
constexpr DimY RangeBColumn(PlacementKind kind) { return static_cast<DimY>(2 * static_cast<int>(kind) + 6); }

/// One label's row of a table, all 0 at first.
template <typename Column, size_t c_numColumns>
class LabelRow {
 public:
  double& operator[](Column column) { return m_values[static_cast<size_t>(column) - 1]; }
  double operator[](Column column) const { return m_values[static_cast<size_t>(column) - 1]; }

  friend bool operator==(const LabelRow&, const LabelRow&) = default;

 private:
  std::array<double, c_numColumns> m_values{};
};

using DimXRow = LabelRow<DimX, 8>;
using DimYRow = LabelRow<DimY, 16>;

}  // namespace pondra

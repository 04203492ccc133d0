#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "model/results/box_outline.h"
#include "raster/labels/column_shapes.h"

// The round and pointed boxes behind labels, as shapes that can be walked by columns. The corner arrays must hold the
// box's outline, and keep it for as long as the pieces are used.

namespace pondra {

struct CornerArrays;

/// A whole box that is not turned, or a circle.
struct BoxProfileColumns {
  BoxShape shape;
  const CornerArrays* outline;

  Interval XRange() const;
  std::optional<Interval> SectionAt(double x) const;
};

using BoxPiece = std::variant<BoxProfileColumns, QuadColumns, HalfDiscColumns, TriangleColumns>;

/// One profile. None for the rectangle, which is a box of cells, and for a code without an outline.
std::vector<BoxPiece> HorizontalBoxPieces(BoxShape shape, const CornerArrays& outline);

/// Whether a turned box of this shape is one quadrilateral.
constexpr bool IsQuadBox(BoxShape shape) { return shape == BoxShape::Rectangle || shape == BoxShape::Diamond; }

/// The body of a turned box, then its caps. None for those quadrilaterals, and for a code without an outline.
std::vector<BoxPiece> AngledBoxPieces(BoxShape shape, const CornerArrays& outline);

}  // namespace pondra

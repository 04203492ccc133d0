/*
 * Splits a label's box into pieces that can be drawn by columns. A level box is a single piece
 * that works out its section at each x by a formula for its shape. An angled box is put together
 * from a four-cornered body with half discs or triangles on its ends, except the circle, which no
 * turn changes and which keeps the level form. A piece of the level form points to the outline, so
 * the outline must outlive it.
 */
#include "raster/labels/box_pieces.h"

#include "engine/records/corner_state.h"

// The corner numbers in this file are those of the outlines that `BoxShapePoints` makes.

namespace pondra {
namespace {

/// Collects pieces by the numbers of their corners.
class PieceList {
 public:
  explicit PieceList(const CornerArrays& outline) : m_outline(outline) {}

  PieceList& Body(int first, int second, int third, int fourth) {
    const Quad body{{At(first), At(second), At(third), At(fourth)}};
    // A body whose edges can't be set up is left out, while the ends chained after it are still
    // collected.
    if (const std::optional<QuadColumns> columns = QuadColumns::SetupQuadEdges(body)) m_pieces.emplace_back(*columns);
    return *this;
  }
  // In each call below, `onCut` is also a corner of the body and `inside` is not, which tells the
  // half that bulges outward from the half over the body.
  PieceList& Arc(int onCut, int inside, int centre) {
    m_pieces.emplace_back(HalfDiscColumns{At(centre), m_outline.boxRadius, At(onCut), At(inside)});
    return *this;
  }
  // The first and last corners are shared with the body, so the triangle sits on one of its edges.
  PieceList& Triangle(int first, int apex, int last) {
    m_pieces.emplace_back(TriangleColumns{{At(first), At(apex), At(last)}});
    return *this;
  }

  std::vector<BoxPiece> Take() { return std::move(m_pieces); }

 private:
  Point2D At(int corner) const { return m_outline.Corner(corner); }

  const CornerArrays& m_outline;
  std::vector<BoxPiece> m_pieces;
};

}  // namespace

Interval BoxProfileColumns::XRange() const {
  const auto between = [&](int left, int right) { return Interval{outline->Corner(left).x, outline->Corner(right).x}; };
  switch (shape) {
    case BoxShape::Circle:
      // The corners of its bounds turn with the label, so only its centre can be relied on.
      return {outline->Corner(3).x - outline->boxRadius, outline->Corner(3).x + outline->boxRadius};
    case BoxShape::PointedEndsWithAxis:
    case BoxShape::PointedEnds:
      return between(6, 3);
    case BoxShape::PointedTopAndBottomWithAxis:
    case BoxShape::PointedBottom:
      return between(1, 4);
    default:
      return between(1, 3);
  }
}

// Expects x within `XRange`, as the straight slopes turn negative beyond it.
std::optional<Interval> BoxProfileColumns::SectionAt(double x) const {
  const auto xOf = [&](int corner) { return outline->Corner(corner).x; };
  const auto yOf = [&](int corner) { return outline->Corner(corner).y; };
  const auto grown = [&](int bottom, int top, double by) { return Interval{yOf(bottom) - by, yOf(top) + by}; };
  const auto disc = [&](int centre) { return DiscHalfHeight(outline->boxRadius, x - xOf(centre)); };
  // Rises one unit per unit of x: with corners at x 0, 5 and 10, x = 3 gives 3 and x = 8 gives 2.
  const auto peak = [&](int left, int apex, int right) { return x <= xOf(apex) ? x - xOf(left) : xOf(right) - x; };
  // Half the height of a box with shaped ends. For pointed ends with corner 6 at x 10, x = 12 left
  // of corner 1 gives 2, and between corners 1 and 4 it is the full radius.
  const auto capped = [&](double leftCap, double rightCap) {
    if (x < xOf(1)) return leftCap;
    return x > xOf(4) ? rightCap : outline->boxRadius;
  };

  switch (shape) {
    case BoxShape::Circle:
      return grown(3, 3, disc(3));
    case BoxShape::Diamond:
      return grown(1, 3, peak(1, 2, 3));
    case BoxShape::PointedEndsWithAxis:
      return grown(6, 3, capped(disc(8), disc(9)));
    case BoxShape::PointedTopAndBottomWithAxis:
      // One disc serves top and bottom, since both arcs of a level box are centred on the same x.
      return grown(1, 4, disc(8));
    case BoxShape::PointedEnds:
      return grown(6, 3, capped(x - xOf(6), xOf(3) - x));
    case BoxShape::PointedBottom:
      return Interval{yOf(1) - peak(1, 2, 4), yOf(4)};
    case BoxShape::PointedTop:
      return Interval{yOf(1), yOf(3) + peak(1, 4, 3)};
    default:
      return std::nullopt;
  }
}

std::vector<BoxPiece> HorizontalBoxPieces(BoxShape shape, const CornerArrays& outline) {
  // Relies on the order of the enumerators: a new shape is accepted only between these two, and
  // needs its own case in `SectionAt` to have a section.
  if (shape < BoxShape::Circle || shape > BoxShape::PointedTop) return {};
  return {BoxProfileColumns{shape, &outline}};
}

std::vector<BoxPiece> AngledBoxPieces(BoxShape shape, const CornerArrays& outline) {
  PieceList pieces(outline);
  switch (shape) {
    case BoxShape::Circle:
      return HorizontalBoxPieces(shape, outline);
    case BoxShape::PointedEndsWithAxis:
      return pieces.Body(1, 2, 4, 5).Arc(1, 6, 8).Arc(2, 3, 9).Take();
    case BoxShape::PointedTopAndBottomWithAxis:
      return pieces.Body(1, 3, 4, 6).Arc(1, 2, 8).Arc(6, 5, 9).Take();
    case BoxShape::PointedEnds:
      return pieces.Body(1, 2, 4, 5).Triangle(1, 6, 5).Triangle(4, 3, 2).Take();
    case BoxShape::PointedBottom:
      return pieces.Body(1, 3, 4, 5).Triangle(3, 2, 1).Take();
    case BoxShape::PointedTop:
      return pieces.Body(1, 2, 3, 5).Triangle(5, 4, 3).Take();
    default:
      return {};
  }
}

}  // namespace pondra

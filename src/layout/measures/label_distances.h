#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/envelope.h"
#include "geometry/point.h"
#include "geometry/quad.h"

// How far a point lies from a label at a trial position; negative when the label covers it. The label's shape is read
// from the corner arrays.

namespace pondra {

class Eng;

/// The answer when there was nothing to measure.
inline constexpr double c_unmeasuredDistance = 2147483647.0;

/// Below this a bound could rest on squares so small that their rounding no longer keeps distances in order.
inline constexpr double c_leastBoundingDistance = 1e-100;

/// The distance to the nearest cell of the label, or to its box. The label must be laid out at `ipos`. The search ends
/// at the first distance below `m_distCutoff`. A point in a cell gets minus its depth there when that cut-off is
/// negative, and otherwise just -1.
double LabelPartsDistanceToPoint(Eng& eng, int ilab, int ipos, Point2D point);

/// Whether the label, laid out at `ipos`, covers or touches the point: whether `LabelPartsDistanceToPoint` comes to 0
/// or less with the least cut-off above 0. The cut-off is left as it was.
bool LabelPartsReachPoint(Eng& eng, int ilab, int ipos, Point2D point);

/// Measures many points against the label at one position, each with what `LabelPartsDistanceToPoint` gives. The
/// cells are read from the corner arrays once, at the first point, so the label must stay laid out at `ipos` while
/// this is used. The cells of a long text are also taken in groups of neighbours, so that a point far from a group
/// is measured against its box alone.
class LabelPartsDistances {
 public:
  LabelPartsDistances(Eng& eng, int ilab, int ipos) : m_eng(eng), m_ilab(ilab), m_ipos(ipos) {}

  double To(Point2D point);

  /// Whether `To` comes to at least `distance` for every point of `box`, as the distance from the box to each cell
  /// shows, when the label is measured by straight cells whose corners are all numbers. False whenever that is not
  /// certain, which it never is below `c_leastBoundingDistance`.
  bool IsSurelyAsFar(const Envelope& box, double distance);

 private:
  void ReadCells();

  /// A run of cells that lie one after another in `m_cells`, and the box round all their corners.
  struct CellGroup {
    size_t first = 0;
    size_t end = 0;
    Envelope box = c_emptyEnvelope;
    bool finite = true;      ///< Whether every corner of its cells is a number.
    double magnitude = 0.0;  ///< The largest size of a coordinate of its box.
  };
  void GroupCells();

  Eng& m_eng;
  int m_ilab;
  int m_ipos;
  bool m_read = false;
  bool m_byBox = false;                  ///< Measured by the outline of its background box, which has few parts.
  bool m_straight = true;                ///< Cells are axis boxes of their corners 0 and 2, else general quads.
  std::vector<Quad> m_cells;             ///< In the order in which they are measured.
  Envelope m_cellBox = c_emptyEnvelope;  ///< Round the straight cells.
  bool m_finiteCells = true;             ///< Whether every corner of the straight cells is a number.
  std::vector<CellGroup> m_groups;       ///< Of the cells in order; none for a text of few cells.
  std::vector<double> m_groupBounds;     ///< Room for the bounds of the groups at one point.
};

enum class EndDistanceMode : int8_t {
  Exact = 0,
  Covering = 1,  ///< Only whether an end is covered matters: one outside the search box is not measured.
};

/// Whether the corner arrays hold the position's shape already.
enum class PositionShape : bool { LaidOut, ToBeLaidOut };

/// The distance from the nearer end of line `iftr`, or the depth of its first vertex when that is covered. Overwrites
/// `m_distCutoff`.
double LabelDistanceToFeatureEnds(Eng& eng, int ilab, int ipos, EndDistanceMode mode, int iftr, PositionShape shape);

}  // namespace pondra

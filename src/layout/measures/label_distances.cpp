#include "layout/measures/label_distances.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/records/corner_state.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/position_accessors.h"
#include "engine/store/position_forms.h"
#include "layout/label_geometry.h"
#include "layout/measures/distance_cutoffs.h"
#include "layout/measures/label_measures.h"
#include "layout/measures/shape_distances.h"
#include "layout/shape_cache_state.h"
#include "model/results/box_outline.h"
#include "text/measure/characters/character_slots.h"

namespace pondra {
namespace {

/// No distance is below it, so every cell is measured.
constexpr double c_noEarlyStop = -2147483646.0;

/// The box of a straight cell, from its corners 0 and 2.
Envelope BoxOfStraightCell(const Quad& cell) {
  return {std::min(cell[0].x, cell[2].x), std::min(cell[0].y, cell[2].y), std::max(cell[0].x, cell[2].x),
          std::max(cell[0].y, cell[2].y)};
}

/// How far a box lies from the box of one or more straight cells, in the same steps as the distance from a point to
/// a cell (`DistanceToAxisBox`), each of which can only grow as the point moves away or the cell shrinks: so no point
/// of the one box comes out nearer a cell in the other, at any distance of at least `c_leastBoundingDistance`. 0 where
/// they meet.
double DistanceBetweenBoxes(const Envelope& box, const Envelope& cells) {
  const double dx = std::max(cells.xmin - box.xmax, box.xmin - cells.xmax);
  const double dy = std::max(cells.ymin - box.ymax, box.ymin - cells.ymax);
  return VectorLength(std::max(dx, 0.0), std::max(dy, 0.0));
}

/// The cells of a text are grouped by so many, and only a text of at least two groups is measured by them.
constexpr size_t c_cellsPerGroup = 16;

/// How far the distance from a point to a turned cell may come out below the distance to a box round the cell, as a
/// share of the sizes of their coordinates and of that distance: the rounding of a foot on an edge and of its distance
/// is some units in the last place, far below this.
constexpr double c_groupBoundSlack = 1e-9;

/// An overshoot above this on one axis has a square far above the least double, so the distance it gives is above 0.
constexpr double c_surelyApart = 1e-150;

/// Whether the label's edges are parallel to the axes.
enum class Orientation : bool { Straight, Rotated };

/// Measures from one point to the shape in the corner arrays.
class DistanceProbe {
 public:
  DistanceProbe(const Eng& eng, Point2D point, Orientation orientation)
      : m_corners(eng.corners()),
        m_point(point),
        m_straight(orientation == Orientation::Straight),
        m_cutoff(eng.distanceCutoffs().m_distCutoff),
        m_inside(m_cutoff < 0.0 ? InsideValue::Depth : InsideValue::MinusOne) {}

  /// For a text whose cells each hold a whole part of it.
  double ToParts() const {
    double least = c_unmeasuredDistance;
    for (int32_t offset = 0; m_corners.HasCellAt(offset); offset += c_cornersPerSlot) {
      const Quad cell = m_corners.CellAt(offset);
      if (!m_straight && (cell[0] == cell[1] || cell[1] == cell[2])) continue;
      least = std::min(least, ToCell(cell));
      if (least < m_cutoff) break;
    }
    return least;
  }

  /// For a text with a cell for each character.
  double ToCharacters(const LabelCharSlots& slots) const {
    double least = c_unmeasuredDistance;
    for (const CharSlot& slot : slots) {
      if (!slot.drawn || !m_corners.HasCellAt(slot.cornerOffset)) continue;
      least = std::min(least, ToCell(m_corners.CellAt(slot.cornerOffset)));
      if (least < m_cutoff) break;
    }
    return least;
  }

  /// Whether `ToCharacters` comes to 0 or less under a cut-off of the least number above 0, which ends the search at
  /// the first cell that covers or touches the point. Only that cell's distance need be measured: a straight cell
  /// whose box lies farther than `c_surelyApart` from the point on either axis is at a distance above 0, since the
  /// square of that part alone is above 0.
  bool CharactersReach(const LabelCharSlots& slots) const {
    for (const CharSlot& slot : slots) {
      if (!slot.drawn || !m_corners.HasCellAt(slot.cornerOffset)) continue;
      const Quad cell = m_corners.CellAt(slot.cornerOffset);
      if (m_straight && IsSurelyApart(cell)) continue;
      if (ToCell(cell) <= 0.0) return true;
    }
    return false;
  }

  /// The same for `ToParts`.
  bool PartsReach() const {
    for (int32_t offset = 0; m_corners.HasCellAt(offset); offset += c_cornersPerSlot) {
      const Quad cell = m_corners.CellAt(offset);
      if (!m_straight && (cell[0] == cell[1] || cell[1] == cell[2])) continue;
      if (m_straight && IsSurelyApart(cell)) continue;
      if (ToCell(cell) <= 0.0) return true;
    }
    return false;
  }

  /// The cells that `ToParts` and `ToCharacters` measure, in the same order, and how.
  std::vector<Quad> PartCells() const {
    std::vector<Quad> cells;
    for (int32_t offset = 0; m_corners.HasCellAt(offset); offset += c_cornersPerSlot) {
      const Quad cell = m_corners.CellAt(offset);
      if (!m_straight && (cell[0] == cell[1] || cell[1] == cell[2])) continue;
      cells.push_back(cell);
    }
    return cells;
  }
  std::vector<Quad> CharacterCells(const LabelCharSlots& slots) const {
    std::vector<Quad> cells;
    for (const CharSlot& slot : slots) {
      if (slot.drawn && m_corners.HasCellAt(slot.cornerOffset)) cells.push_back(m_corners.CellAt(slot.cornerOffset));
    }
    return cells;
  }
  bool IsStraight() const { return m_straight; }

  /// The least distance to `cells`, read as `PartCells` or `CharacterCells` gives them, as `ToParts` and
  /// `ToCharacters` find it.
  double ToCells(const std::vector<Quad>& cells) const {
    double least = c_unmeasuredDistance;
    for (const Quad& cell : cells) {
      least = std::min(least, ToCell(cell));
      if (least < m_cutoff) break;
    }
    return least;
  }

  /// The same least distance, read as `ToCells` reads it, where the cells also lie in `groups` in order. A group that
  /// cannot hold a cell nearer than the cut-off, nor nearer than the least distance found so far, is passed over. The
  /// group nearest the point is measured first, for a least distance that passes over most others: what the search
  /// in order finds is still the first cell below the cut-off, or else the least distance of all. `bounds` is room
  /// for the bounds of the groups.
  template <class Group>
  double ToGroupedCells(const std::vector<Quad>& cells, const std::vector<Group>& groups,
                        std::vector<double>& bounds) const {
    if (!std::isfinite(m_point.x) || !std::isfinite(m_point.y)) return ToCells(cells);
    bounds.clear();
    size_t nearest = groups.size();
    for (size_t group = 0; group < groups.size(); ++group) {
      bounds.push_back(LeastDistanceToGroup(groups[group]));
      if (nearest == groups.size() || bounds[group] < bounds[nearest]) nearest = group;
    }
    double least = c_unmeasuredDistance;
    if (nearest < groups.size()) {
      for (size_t cell = groups[nearest].first; cell < groups[nearest].end; ++cell) {
        least = std::min(least, ToCell(cells[cell]));
      }
    }
    for (size_t group = 0; group < groups.size(); ++group) {
      if (bounds[group] >= m_cutoff && bounds[group] >= least) continue;
      for (size_t cell = groups[group].first; cell < groups[group].end; ++cell) {
        const double distance = ToCell(cells[cell]);
        if (distance < m_cutoff) return distance;
        least = std::min(least, distance);
      }
    }
    return least;
  }

  /// For the outline of a box, whose points are numbered as `BoxShapePoints` gives them.
  double ToBox(BoxShape shape) const {
    switch (shape) {
      case BoxShape::Rectangle:
        return ToBody({1, 3}, {1, 2, 3, 4});
      case BoxShape::Circle:
        return ToRoundPart(3);
      case BoxShape::Diamond:
        return m_straight ? DistanceToCalloutCorners(m_point, At(1), At(2), At(3)) : ToCell(m_corners.CellAt(0));
      case BoxShape::PointedEndsWithAxis:
      case BoxShape::PointedTopAndBottomWithAxis:
        return std::min({ToBody({1, 4}, {1, 3, 4, 6}), ToRoundPart(8), ToRoundPart(9)});
      case BoxShape::PointedEnds:
        return std::min({ToBody({1, 4}, {1, 2, 4, 5}), ToWedge({At(1), At(5), At(6)}, TipDirection::Left),
                         ToWedge({At(2), At(4), At(3)}, TipDirection::Right)});
      case BoxShape::PointedBottom:
        return std::min(ToBody({1, 4}, {1, 3, 4, 5}), ToWedge({At(1), At(3), At(2)}, TipDirection::Down));
      case BoxShape::PointedTop:
        return std::min(ToBody({1, 3}, {1, 2, 3, 5}), ToWedge({At(5), At(3), At(4)}, TipDirection::Up));
      case BoxShape::NoBox:
      case BoxShape::NoOutline:
        break;
    }
    return c_unmeasuredDistance;
  }

 private:
  Point2D At(int number) const { return m_corners.Corner(number); }

  /// No cell of the group comes out nearer the point than this; minus infinity where the point is in its box or so
  /// near it that a cell might cover the point.
  template <class Group>
  double LeastDistanceToGroup(const Group& group) const {
    constexpr double c_unsure = -std::numeric_limits<double>::infinity();
    if (!group.finite) return c_unsure;
    const double distance = DistanceBetweenBoxes(EnvelopeFromPoint(m_point), group.box);
    // A straight cell is measured in the very steps of the distance between boxes, so the box of the group bounds
    // its cells without slack: which matters for a text so small that all its groups lie within the slack.
    if (m_straight) return distance >= c_leastBoundingDistance ? distance : c_unsure;
    const double magnitude = group.magnitude + std::max(std::abs(m_point.x), std::abs(m_point.y)) + distance;
    const double slack = c_groupBoundSlack * magnitude;
    if (!(distance > slack && distance >= c_leastBoundingDistance)) return c_unsure;
    return distance - slack;
  }

  /// For a straight cell, by the same overshoots as `DistanceToAxisBox` finds; a cell without width or height is
  /// measured by its corners there, and so is never taken as apart here.
  bool IsSurelyApart(const Quad& cell) const {
    const Point2D corner = cell[0];
    const Point2D opposite = cell[2];
    if (corner.x == opposite.x || corner.y == opposite.y) return false;
    const double dx = std::max(std::min(corner.x, opposite.x) - m_point.x, m_point.x - std::max(corner.x, opposite.x));
    const double dy = std::max(std::min(corner.y, opposite.y) - m_point.y, m_point.y - std::max(corner.y, opposite.y));
    return dx > c_surelyApart || dy > c_surelyApart;
  }

  double ToCell(const Quad& cell) const {
    return m_straight ? DistanceToAxisBox(m_point, cell[0], cell[2], m_inside)
                      : DistanceToQuad(m_point, cell, m_inside);
  }

  /// The part of a box that holds the text: by its `diagonal` when straight, else by its `ring`.
  double ToBody(std::array<int, 2> diagonal, std::array<int, 4> ring) const {
    if (m_straight) return DistanceToAxisBox(m_point, At(diagonal[0]), At(diagonal[1]), m_inside);
    return DistanceToQuad(m_point, {{At(ring[0]), At(ring[1]), At(ring[2]), At(ring[3])}}, m_inside);
  }

  double ToRoundPart(int centre) const { return DistanceToRoundPart(m_point, At(centre), m_corners.boxRadius); }

  double ToWedge(const Wedge& wedge, TipDirection direction) const {
    return m_straight ? DistanceToLeader(m_point, wedge, direction) : DistanceToRotatedLeader(m_point, wedge, m_inside);
  }

  const CornerArrays& m_corners;
  Point2D m_point;
  bool m_straight;
  double m_cutoff;
  InsideValue m_inside;
};

/// How the label at a position is measured.
struct LabelDistanceForm {
  Orientation orientation;
  bool byBox;        ///< By the outline of its background box.
  bool byCharacter;  ///< By a cell for each character, else by a cell for each part.
};

LabelDistanceForm FormOfLabelDistance(Eng& eng, int ilab, int ipos) {
  const RawLabel& label = LabelObject(eng, ilab);
  const TrialPosition& position = label.Position(ipos);
  // A text on a curved graticule is laid on a path as well, without its box.
  const bool curved = IsCurvedPosition(eng, ilab, ipos);
  return {.orientation = curved || position.angle != 0.0f ? Orientation::Rotated : Orientation::Straight,
          .byBox = !curved && BoxShape{iprm_rb_lab_box(label)} != BoxShape::NoBox,
          .byCharacter = curved || HasWideLabelSpacing(eng, ilab) || label.IsPartMode() || position.splId != c_unsplit};
}

}  // namespace

double LabelPartsDistanceToPoint(Eng& eng, int ilab, int ipos, Point2D point) {
  const LabelDistanceForm form = FormOfLabelDistance(eng, ilab, ipos);
  const DistanceProbe probe(eng, point, form.orientation);
  if (form.byBox) return probe.ToBox(BoxShape{iprm_rb_lab_box(LabelObject(eng, ilab))});
  return form.byCharacter ? probe.ToCharacters(LabelCharSlots(eng, ilab, ipos)) : probe.ToParts();
}

bool LabelPartsReachPoint(Eng& eng, int ilab, int ipos, Point2D point) {
  double& cutoff = eng.distanceCutoffs().m_distCutoff;
  const double before = cutoff;
  // No distance lies between 0 and the least number above it, so the search ends at the first part that reaches the
  // point.
  cutoff = std::numeric_limits<double>::denorm_min();
  const LabelDistanceForm form = FormOfLabelDistance(eng, ilab, ipos);
  const DistanceProbe probe(eng, point, form.orientation);
  bool reaches = false;
  if (form.byBox) {
    reaches = !(probe.ToBox(BoxShape{iprm_rb_lab_box(LabelObject(eng, ilab))}) > 0.0);
  } else {
    reaches = form.byCharacter ? probe.CharactersReach(LabelCharSlots(eng, ilab, ipos)) : probe.PartsReach();
  }
  cutoff = before;
  return reaches;
}

void LabelPartsDistances::ReadCells() {
  m_read = true;
  const LabelDistanceForm form = FormOfLabelDistance(m_eng, m_ilab, m_ipos);
  m_byBox = form.byBox;
  if (m_byBox) return;
  const DistanceProbe probe(m_eng, {}, form.orientation);
  m_cells = form.byCharacter ? probe.CharacterCells(LabelCharSlots(m_eng, m_ilab, m_ipos)) : probe.PartCells();
  m_straight = probe.IsStraight();
  GroupCells();
  if (!m_straight) return;
  for (const Quad& cell : m_cells) {
    for (const Point2D corner : {cell[0], cell[2]}) {
      m_finiteCells = m_finiteCells && std::isfinite(corner.x) && std::isfinite(corner.y);
    }
    m_cellBox = UnionEnvelope(m_cellBox, BoxOfStraightCell(cell));
  }
}

void LabelPartsDistances::GroupCells() {
  m_groups.clear();
  if (m_cells.size() < 2 * c_cellsPerGroup) return;
  for (size_t first = 0; first < m_cells.size(); first += c_cellsPerGroup) {
    CellGroup group{.first = first, .end = std::min(first + c_cellsPerGroup, m_cells.size())};
    for (size_t cell = group.first; cell < group.end; ++cell) {
      // A straight cell is measured by its corners 0 and 2 alone.
      for (int corner = 0; corner < Quad::c_numCorners; corner += m_straight ? 2 : 1) {
        const Point2D point = m_cells[cell][corner];
        group.finite = group.finite && std::isfinite(point.x) && std::isfinite(point.y);
        group.box = UnionEnvelope(group.box, point);
      }
    }
    group.magnitude = std::max(
        {std::abs(group.box.xmin), std::abs(group.box.xmax), std::abs(group.box.ymin), std::abs(group.box.ymax)});
    m_groups.push_back(group);
  }
}

double LabelPartsDistances::To(Point2D point) {
  if (IsPlainRun(m_eng)) return LabelPartsDistanceToPoint(m_eng, m_ilab, m_ipos, point);  // Cells read each time.
  if (!m_read) ReadCells();
  if (m_byBox) return LabelPartsDistanceToPoint(m_eng, m_ilab, m_ipos, point);
  const DistanceProbe probe(m_eng, point, m_straight ? Orientation::Straight : Orientation::Rotated);
  return m_groups.empty() ? probe.ToCells(m_cells) : probe.ToGroupedCells(m_cells, m_groups, m_groupBounds);
}

bool LabelPartsDistances::IsSurelyAsFar(const Envelope& box, double distance) {
  if (IsPlainRun(m_eng)) return false;
  if (!m_read) ReadCells();
  if (m_byBox || !m_straight || !m_finiteCells || !(distance <= c_unmeasuredDistance)) return false;
  // With no cells, every point is unmeasured.
  if (m_cells.empty()) return true;
  const double least = std::max(distance, c_leastBoundingDistance);
  if (DistanceBetweenBoxes(box, m_cellBox) >= least) return true;
  return std::ranges::all_of(
      m_cells, [&](const Quad& cell) { return DistanceBetweenBoxes(box, BoxOfStraightCell(cell)) >= least; });
}

double LabelDistanceToFeatureEnds(Eng& eng, int ilab, int ipos, EndDistanceMode mode, int iftr, PositionShape shape) {
  if (shape == PositionShape::ToBeLaidOut) {
    const int slot = eng.shapeCache().m_workTableOn ? WorkTableSlotOfPosition(eng, ilab, ipos) : 0;
    BuildLabelGeometry(eng, ilab, OutlineCase::Placing, ipos, c_plainFootprint, slot);
  }
  const bool coveringOnly = mode == EndDistanceMode::Covering;
  eng.distanceCutoffs().m_distCutoff = coveringOnly ? 0.0 : c_noEarlyStop;
  const auto distanceTo = [&](Point2D end) {
    if (coveringOnly && !EnvelopeContainsPoint(eng.corners().g_searchBox, end)) return c_unmeasuredDistance;
    return LabelPartsDistanceToPoint(eng, ilab, ipos, end);
  };

  const double toFirst = distanceTo(FeatureFirstPoint(eng, iftr));
  return toFirst < 0.0 ? toFirst : std::min(toFirst, distanceTo(FeatureLastPoint(eng, iftr)));
}

}  // namespace pondra

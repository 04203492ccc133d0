/*
 * Follows a line vertex by vertex from the centre of a box until one is no longer inside, and then
 * works out which edge the last step crossed and where. The variant for a label first makes the
 * box from the label's reference point and size.
 */
#include "positions/path/line_exit.h"

#include <algorithm>

#include "engine/eng.h"
#include "engine/paths/chord_cursor.h"
#include "layout/measures/label_size.h"

namespace pondra {
namespace {

// A point on the edge is not inside, so the walk ends at a vertex that just touches the box.
bool IsStrictlyInside(const Envelope& box, Point2D point) {
  return point.x > box.xmin && point.x < box.xmax && point.y > box.ymin && point.y < box.ymax;
}

/// Where the ray from a point inside the box through one outside it crosses the box's edge.
LineExit CrossEdge(const Envelope& box, Point2D inside, Point2D outside) {
  const Point2D step = outside - inside;
  if (step == Point2D{}) return {ExitSide::Right, inside};  // Only in a box without size.

  // Comparing two of these tells on which hand of their common corner the ray passes.
  const double bottom = (box.ymin - inside.y) * step.x;
  const double left = (box.xmin - inside.x) * step.y;
  const double top = (box.ymax - inside.y) * step.x;
  const double right = (box.xmax - inside.x) * step.y;

  // For a box from (-2, -1) to (2, 1) and a step from (0, 0) to (4, 1), `bottom` is -4, `left` -2,
  // `top` 4 and `right` 2. The first three tests fail, so the line leaves on the right at (2,
  // 0.5).
  if (left <= bottom && left > top) return {ExitSide::Left, {box.xmin, inside.y + left / step.x}};
  if (left > bottom && right <= bottom) return {ExitSide::Bottom, {inside.x + bottom / step.y, box.ymin}};
  if (top < right) return {ExitSide::Top, {inside.x + top / step.y, box.ymax}};
  return {ExitSide::Right, {box.xmax, inside.y + right / step.x}};
}

}  // namespace

std::optional<LineExit> FindLineExitFromBox(const Eng& eng, int iftr, int segment, FeatureEnd towards,
                                            const Envelope& box) {
  const int count = FeaturePointCount(eng, iftr);
  const bool backwards = towards == FeatureEnd::First;
  const int step = backwards ? -1 : 1;

  Point2D inside = EnvelopeCentre(box);
  // From segment 3 of a line with 6 points, the walk backwards visits 3, 2, 1 and the walk
  // forwards 4, 5.
  int vertex = backwards ? std::min(segment, count) : segment + 1;
  for (; backwards ? vertex >= 1 : vertex < count; vertex += step) {
    const Point2D point = FeatureVertex(eng, iftr, vertex);
    if (!IsStrictlyInside(box, point)) return CrossEdge(box, inside, point);
    // `CrossEdge` needs a start within the box, which this keeps true for each later step.
    inside = point;
  }
  return std::nullopt;
}

std::optional<LineExit> FindLineExitFromLabelBox(Eng& eng, int ilab, int ipos, OutlineCase boxCase, int iftr,
                                                 FeatureEnd towards) {
  const Point2D centre = GetPositionReferencePoint(eng, ilab, ipos, boxCase);
  const LabelSize size = MeasureReferenceLineOffset(eng, ilab, ipos, boxCase).size;
  const Envelope box = GrowEnvelope(EnvelopeFromPoint(centre), size.fullWidth * 0.5, size.fullHeight * 0.5);
  return FindLineExitFromBox(eng, iftr, eng.chordCursor().g_chordStart.segment, towards, box);
}

}  // namespace pondra

#pragma once

#include <optional>
#include <vector>

#include "engine/records/contour_slopes.h"
#include "geometry/point.h"

namespace pondra {

class Eng;

/// A straight line down a slope, from a point of its first contour to one of its last.
struct Ladder {
  Point2D inner;
  Point2D outer;
};

/// Where the ladder touches or crosses contour `iftr`: of several places, the one nearest to its inner end.
std::optional<Point2D> LadderMeetsContour(const Eng& eng, int iftr, const Ladder& ladder);

/// Whether the ladder touches or crosses contour `iftr` at all.
bool LadderMeetsContourAnywhere(const Eng& eng, int iftr, const Ladder& ladder);

/// Keeps the lines of the slopes' contours and their segment runs while it lasts, so that a ladder or a line of sight
/// is tested only against the parts of a contour near it, and a contour is not copied for each label. A contour's line
/// does not change while its labels are placed. A plain run keeps nothing.
class [[nodiscard]] ContourRunsScope {
 public:
  explicit ContourRunsScope(Eng& eng);
  ContourRunsScope(const ContourRunsScope&) = delete;
  ContourRunsScope& operator=(const ContourRunsScope&) = delete;
  ~ContourRunsScope();

 private:
  std::vector<std::optional<KeptContour>>& m_kept;
};

/// Where the ladder crosses contour `k` of its slope. For the first and the last contour that is its end.
std::optional<Point2D> LadderCrossing(const Eng& eng, const Slope& slope, int k, const Ladder& ladder);

/// The same, but an end does not count when the ladder meets its contour again, more than a hundredth of the contour's
/// length away.
std::optional<Point2D> CheckLadderEndOnContour(const Eng& eng, const Slope& slope, int k, const Ladder& ladder);

/// Whether the way to a point of a contour may cross that contour.
enum class Visibility : bool { Any, Unobstructed };

/// The nearest of the points at the whole percentages of a contour; nothing when it has no label.
std::optional<Point2D> NearestPointOnContour(Eng& eng, Point2D point, int iftr, Visibility visibility);

/// The middle of the first contour of a slope, which may as well be a pit.
struct Summit {
  Point2D centre;
  double height = 0.0;
};

/// Of the slopes that have two contours or more.
std::optional<Summit> FindNearestSummit(const Eng& eng, Point2D point);

/// The height of the first contour of slope `islope`, from 0, and whether it is at least `height`.
struct SlopeSummitCheck {
  double summitHeight = 0.0;
  bool atLeast = false;
};
SlopeSummitCheck IsSlopeSummitAtLeast(const Eng& eng, int islope, double height);

}  // namespace pondra

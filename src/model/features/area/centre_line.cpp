#include "model/features/area/centre_line.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <vector>

#include "engine/run/callbacks.h"
#include "engine/run/run_state.h"
#include "geometry/path/simplify.h"
#include "geometry/ring.h"
#include "geometry/segment.h"
#include "model/features/area/ridge_points.h"
#include "model/features/feature_tables.h"

namespace pondra {
namespace {

/// Details of the outline below this share of its diagonal do not bend the centre line.
constexpr double c_simplificationShare = 0.1;

/// Where along a step it is tested for lying in the area.
constexpr std::array c_stepSamples{0.2, 0.4, 0.6, 0.8};

constexpr int c_maxLookAhead = 1;
constexpr int c_numCornerCuts = 2;

constexpr uint32_t c_ridgeColour = 0xff0000;
constexpr uint32_t c_forwardColour = 0xff;
constexpr uint32_t c_backwardColour = 0xff00;
constexpr uint32_t c_meetingColour = 0xc76eff;
constexpr double c_ridgePenWidth = 1.0;
constexpr double c_pathPenWidth = 0.0;

using Ridge = std::vector<RidgePoint>;

/// The first of the ridge points that are farthest from `from`.
size_t FarthestFrom(const Ridge& ridge, size_t from) {
  const auto distance = [&](const RidgePoint& other) { return PointDistanceSquared(ridge[from].point, other.point); };
  return std::ranges::max_element(ridge, {}, distance) - ridge.begin();
}

/// Walks over the points of a ridge towards one of them, always by the cheapest step that stays in the area.
class RidgeWalk {
 public:
  RidgeWalk(const Ridge& ridge, const Polyline& outline, size_t goal)
      : m_ridge(ridge), m_outline(outline), m_goal(goal) {}

  /// The points passed, up to the goal or to where the walk got stuck or would have crossed itself.
  Polyline From(size_t start, int lookAhead) {
    m_isTaken.assign(m_ridge.size(), false);
    Polyline path;
    std::optional<size_t> previous;
    for (size_t current = start;;) {
      m_isTaken[current] = true;
      path.Append(m_ridge[current].point);
      if (current == m_goal) return path;
      const std::optional<Step> step = CheapestStep(previous, current, lookAhead);
      if (!step || WouldCross(path, m_ridge[step->target].point)) return path;
      previous = current;
      current = step->target;
    }
  }

 private:
  struct Step {
    double cost = 0.0;
    size_t target = 0;

    friend auto operator<=>(const Step&, const Step&) = default;
  };

  /// Short steps are cheap, and so are those that go straight on and into the depth of the area.
  double StepCost(std::optional<size_t> previous, size_t current, size_t target) const {
    const Point2D step = m_ridge[target].point - m_ridge[current].point;
    if (!previous) return Dot(step, step);
    const Point2D lastStep = m_ridge[current].point - m_ridge[*previous].point;
    const double length = VectorLength(step);
    const double turnCosine = Dot(lastStep, step) / (VectorLength(lastStep) * length);
    const double slope = (m_ridge[target].depth - m_ridge[current].depth) / length;
    return (2.0 - turnCosine) * (2.0 - slope) * length;
  }

  /// The cheapest step with the cost of the `lookAhead` steps after it; to the earlier ridge point on a tie.
  std::optional<Step> CheapestStep(std::optional<size_t> previous, size_t current, int lookAhead) {
    std::vector<Step> steps;
    for (size_t target = 0; target < m_ridge.size(); ++target) {
      if (!m_isTaken[target]) steps.push_back({StepCost(previous, current, target), target});
    }
    // No cost is negative, so only the first few steps in order of cost need the dear tests.
    std::priority_queue byCost(std::greater<Step>(), std::move(steps));
    std::optional<Step> best;
    for (; !byCost.empty() && (!best || byCost.top() < *best); byCost.pop()) {
      const Step step = byCost.top();
      if (!StaysInArea(current, step.target)) continue;
      const std::optional<double> continuation = ContinuationCost(current, step.target, lookAhead);
      if (!continuation) continue;
      const Step total{step.cost + *continuation, step.target};
      if (!best || total < *best) best = total;
    }
    return best;
  }

  /// What the next `numSteps` steps cost after the one to `target`; nothing when that is a dead end.
  std::optional<double> ContinuationCost(size_t current, size_t target, int numSteps) {
    if (numSteps == 0 || target == m_goal) return 0.0;
    m_isTaken[target] = true;
    const std::optional<Step> next = CheapestStep(current, target, numSteps - 1);
    m_isTaken[target] = false;
    return next ? std::optional(next->cost) : std::nullopt;
  }

  bool StaysInArea(size_t from, size_t to) const {
    return std::ranges::all_of(c_stepSamples, [&](double fraction) {
      const Point2D sample = PointBetween(m_ridge[from].point, m_ridge[to].point, fraction);
      return LocatePointInRing(sample, m_outline) != RingLocation::Outside;
    });
  }

  static bool WouldCross(const Polyline& path, Point2D next) {
    // The last segment ends where the new one starts, and cannot cross it.
    for (int end = 1; end < path.Size() - 1; ++end) {
      if (SegmentsCrossStrictly(path[end - 1], path[end], path.Last(), next)) return true;
    }
    return false;
  }

  const Ridge& m_ridge;
  const Polyline& m_outline;
  size_t m_goal;
  std::vector<bool> m_isTaken;
};

void DrawWalk(const Eng& eng, const Polyline& path, uint32_t colour) {
  DebugDrawWithPen(eng, path.First(), colour, c_pathPenWidth);
  DebugDrawPolyline(eng, path, colour, c_pathPenWidth);
}

/// `first` up to its first point that is on `second` too, and `second` from there on. Empty when they never meet.
Polyline JoinWhereTheyMeet(const Eng& eng, const Polyline& first, const Polyline& second) {
  const auto meeting = std::ranges::find_first_of(first, second);
  if (meeting == first.end()) return {};
  DebugDrawWithPen(eng, *meeting, c_meetingColour, c_pathPenWidth);
  std::vector<Point2D> points(first.begin(), meeting);
  points.insert(points.end(), std::ranges::find(second, *meeting), second.end());
  return Polyline(std::move(points));
}

/// A line between the two ends of the ridge. It is walked from both, since either walk may stray into a side branch.
Polyline OrderRidge(const Eng& eng, const Ridge& ridge, const Polyline& outline) {
  const size_t start = FarthestFrom(ridge, 0);
  const size_t end = FarthestFrom(ridge, start);
  Polyline line;
  for (int lookAhead = 0; lookAhead <= c_maxLookAhead && line.Empty(); ++lookAhead) {
    const Polyline forward = RidgeWalk(ridge, outline, end).From(start, lookAhead);
    Polyline backward = RidgeWalk(ridge, outline, start).From(end, lookAhead);
    DrawWalk(eng, forward, c_forwardColour);
    DrawWalk(eng, backward, c_backwardColour);
    line = JoinWhereTheyMeet(eng, forward, backward.Reverse());
  }
  return line;
}

}  // namespace

Polyline AreaCentreLine(const Eng& eng, int iftr) {
  Polyline outline;
  AppendPathToPolyline(outline, FeatureObject(eng, iftr).geometry());
  SimplifyPolyline(outline, c_simplificationShare * EnvelopeDiagonal(outline.Envelope()), RunShortcuts(eng));

  const Ridge ridge = FindRidgePoints(outline);
  for (const RidgePoint& cell : ridge) DebugDrawWithPen(eng, cell.point, c_ridgeColour, c_ridgePenWidth);
  if (ridge.size() < 2) return {};

  Polyline line = OrderRidge(eng, ridge, outline);
  RemoveCollinearPoints(line);
  for (int cut = 0; cut < c_numCornerCuts; ++cut) CutPolylineCorners(line);
  return line;
}

}  // namespace pondra

/*
 * Answers geometric questions about contours and the slopes built from them: where a straight
 * ladder meets a contour, which place on a contour is nearest to a point, and which slope's first
 * contour is nearest. While a ContourRunsScope lives, the engine holds a line and segment runs for
 * each contour on a slope, and the queries look there first. Without them they fall back on the
 * feature's own path, so they work with or without a scope.
 */
#include "placement/contour/slope_queries.h"

#include <optional>

#include "engine/run/run_state.h"
#include "engine/store/features/feature_queries.h"
#include "geometry/path/path.h"
#include "geometry/path/path_meeting.h"
#include "placement/contour/contour_lines.h"

namespace pondra {
namespace {

constexpr double c_endPullIn = 0.001;      ///< Of the ladder's length.
constexpr double c_endAllowance = 0.01;    ///< Of the contour's length.
constexpr double c_sightLineStart = 0.01;  ///< Of the way to the point.

}  // namespace

namespace {

/// What is kept of contour `iftr` while it is kept; nothing in a plain run, which tests every segment and copies the
/// line for each question.
const KeptContour* Kept(const Eng& eng, int iftr) {
  // Outside a scope the vector is empty, so the size test must come before the slot is read. The
  // pointer returned stays good only until the scope clears or refills the vector.
  const std::vector<std::optional<KeptContour>>& kept = eng.contourSlopes().m_keptContours;
  const auto index = static_cast<size_t>(iftr);
  if (IsPlainRun(eng) || index >= kept.size() || !kept[index]) return nullptr;
  return &*kept[index];
}

const PathSegmentRuns* ContourRuns(const Eng& eng, int iftr) {
  const KeptContour* kept = Kept(eng, iftr);
  return kept ? &kept->runs : nullptr;
}

}  // namespace

std::optional<Point2D> LadderMeetsContour(const Eng& eng, int iftr, const Ladder& ladder) {
  const Polyline line({ladder.inner, ladder.outer});
  const Path& contour = FeatureCoordArrays(eng, iftr);
  if (const PathSegmentRuns* runs = ContourRuns(eng, iftr)) return PolylineMeetsPath(line, contour, *runs);
  return PolylineMeetsPath(line, contour);
}

bool LadderMeetsContourAnywhere(const Eng& eng, int iftr, const Ladder& ladder) {
  const Polyline line({ladder.inner, ladder.outer});
  const Path& contour = FeatureCoordArrays(eng, iftr);
  if (const PathSegmentRuns* runs = ContourRuns(eng, iftr)) return PolylineMeetsPathAnywhere(line, contour, *runs);
  // Without runs the nearest meeting place is worked out and only its existence is reported.
  return PolylineMeetsPath(line, contour).has_value();
}

ContourRunsScope::ContourRunsScope(Eng& eng) : m_kept(eng.contourSlopes().m_keptContours) {
  // Feature numbers start at 1 and serve as indices, so 3 features need 4 slots, with slot 0 left
  // empty. Assigning also drops whatever an earlier scope kept, so two scopes must not overlap.
  m_kept.assign(static_cast<size_t>(FeatureCount(eng)) + 1, std::nullopt);
  if (IsPlainRun(eng)) return;  // A ladder is tested against every segment of a contour.
  for (const Slope& slope : eng.contourSlopes().m_slopes) {
    for (const LadderPoint& point : slope.points) {
      std::optional<KeptContour>& kept = m_kept.at(static_cast<size_t>(point.m_ftrId));
      // Several slopes may share a contour; its line and runs are built once.
      if (!kept) {
        kept.emplace(ContourPolyline(eng, point.m_ftrId),
                     PathSegmentRuns(FeatureCoordArrays(eng, point.m_ftrId).coords()));
      }
    }
  }
}

ContourRunsScope::~ContourRunsScope() { m_kept.clear(); }

std::optional<Point2D> LadderCrossing(const Eng& eng, const Slope& slope, int k, const Ladder& ladder) {
  // The ends are taken as given, without a geometric test. On a slope of a single contour this
  // first case wins, and the inner end is returned.
  if (k == 0) return ladder.inner;
  if (k == slope.Last()) return ladder.outer;
  return LadderMeetsContour(eng, slope.Contour(k), ladder);
}

std::optional<Point2D> CheckLadderEndOnContour(const Eng& eng, const Slope& slope, int k, const Ladder& ladder) {
  const std::optional<Point2D> crossing = LadderCrossing(eng, slope, k, ladder);
  if (k != 0 && k != slope.Last()) return crossing;

  // The end itself lies on the contour and would be found as a meeting, so it is first moved a
  // thousandth of the ladder inwards.
  Ladder pulledIn = ladder;
  if (k == 0) {
    pulledIn.inner = PointBetween(ladder.inner, ladder.outer, c_endPullIn);
  } else {
    pulledIn.outer = PointBetween(ladder.outer, ladder.inner, c_endPullIn);
  }
  const std::optional<Point2D> again = LadderMeetsContour(eng, slope.Contour(k), pulledIn);
  const double allowance = c_endAllowance * FeatureLength(eng, slope.Contour(k));
  // On a contour 500 long the allowance is 5: a meeting 3 from the end is tolerated, one 7 away
  // rejects the end. The crossing is always set here, as only first and last contours get this
  // far.
  if (again && PointDistance(*again, *crossing) > allowance) return std::nullopt;
  return crossing;
}

std::optional<Point2D> NearestPointOnContour(Eng& eng, Point2D point, int iftr, Visibility visibility) {
  if (FeatureLabelCount(eng, iftr) == 0) return std::nullopt;
  // A copy of a long contour and the lengths along it would cost more than the look at its hundred places.
  const KeptContour* kept = Kept(eng, iftr);
  // The copy is filled exactly when nothing is kept, so one of the two sources for the line below
  // always exists.
  const std::optional<Polyline> copy = kept ? std::nullopt : std::optional(ContourPolyline(eng, iftr));
  const Polyline& contour = kept ? kept->line : *copy;
  const auto isObstructed = [&](Point2D target) {
    return visibility == Visibility::Unobstructed &&
           LadderMeetsContourAnywhere(eng, iftr, {PointBetween(point, target, c_sightLineStart), target});
  };

  Point2D nearest = ContourPointAtPercent(eng, contour, 0.0);
  for (int percent = 1; percent <= c_wholeContourPercent; ++percent) {
    const Point2D target = ContourPointAtPercent(eng, contour, percent);
    if (PointDistanceSquared(point, target) < PointDistanceSquared(point, nearest) && !isObstructed(target)) {
      nearest = target;
    }
  }
  return nearest;
}

std::optional<Summit> FindNearestSummit(const Eng& eng, Point2D point) {
  std::optional<Summit> nearest;
  for (const Slope& slope : eng.contourSlopes().m_slopes) {
    if (slope.Size() < 2) continue;
    const Point2D centre = EnvelopeCentre(FeatureCoordArrays(eng, slope.Contour(0)).Envelope());
    // The strict comparison lets the earlier slope win a tie.
    if (!nearest || PointDistanceSquared(point, centre) < PointDistanceSquared(point, nearest->centre)) {
      nearest = Summit{centre, slope.Height(0)};
    }
  }
  return nearest;
}

SlopeSummitCheck IsSlopeSummitAtLeast(const Eng& eng, int islope, double height) {
  // An index out of range, negative ones included, throws.
  const double summit = eng.contourSlopes().m_slopes.at(static_cast<size_t>(islope)).Height(0);
  return {summit, summit >= height};
}

}  // namespace pondra

/*
 * Turns a contour label by half a turn when its top faces lower ground. Both entry points at the
 * end build an Orientation for one label, which tries its tests in order until one decides. The
 * nesting test draws on a ContourNesting, which compares heights along the slopes and locates
 * neighbours against the contour's ring; the other tests compare a direction with the label's
 * upward normal. In a pair of neighbours, "inner" is the one with the lower index. The label needs
 * its chosen position beforehand, since its angle and reference point are read from there.
 */
#include "placement/contour/uphill_orientation.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_options.h"
#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "geometry/angle.h"
#include "geometry/clip.h"
#include "geometry/ring.h"
#include "layout/measures/label_size.h"
#include "placement/contour/contour_dumps.h"
#include "placement/contour/contour_lines.h"
#include "raster/labels/label_raster.h"
#include "support/numeric.h"
#include "text/measure/alignment.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

constexpr double c_maxAngleFromUphill = 45.0;

Polyline RingOfContour(const Eng& eng, int iftr) {
  Polyline ring = ContourPolyline(eng, iftr);
  ClosePolylineAlongBox(ring, eng.options().m_mapBounds);
  return ring;
}

/// Whether the slope's earlier contours lie inside contour `k`, as far as their first vertices tell.
/// `locateInRing(point)` tells where a point lies against the contour's ring.
template <class LocateInRing>
bool NestsRegularly(const Eng& eng, const Slope& slope, int k, LocateInRing& locateInRing) {
  if (IsClosedFeature(eng, slope.Contour(k))) return true;
  const auto locate = [&](int neighbour) {
    if (neighbour < 0 || neighbour > slope.Last()) return RingLocation::OnEdge;
    return locateInRing(FeatureFirstPoint(eng, slope.Contour(neighbour)));
  };
  // A missing neighbour counts as OnEdge, so at either end of the slope the other neighbour
  // decides alone, and a slope of one open contour is regular.
  const RingLocation previous = locate(k - 1);
  const RingLocation next = locate(k + 1);
  return previous == RingLocation::Inside || next == RingLocation::Outside ||
         (previous == RingLocation::OnEdge && next == RingLocation::OnEdge);
}

// Each pair of neighbours that includes this contour casts a vote, unless their heights are equal.
// With heights 300, 200, 100 and regular nesting, the middle contour sees the ground fall in both
// pairs, which gives Inwards; irregular nesting turns the same heights into Outwards.
template <class LocateInRing>
RiseDirection RiseDirectionAgainstRing(const Eng& eng, int iftr, LocateInRing locateInRing) {
  bool inwards = false;
  bool outwards = false;
  for (const Slope& slope : eng.contourSlopes().m_slopes) {
    for (int k = 0; k < slope.Size(); ++k) {
      if (slope.Contour(k) != iftr) continue;
      const bool regular = NestsRegularly(eng, slope, k, locateInRing);
      for (int outer = std::max(k, 1); outer <= std::min(k + 1, slope.Last()); ++outer) {
        if (slope.Height(outer - 1) == slope.Height(outer)) continue;
        const bool fallsAlongSlope = slope.Height(outer - 1) > slope.Height(outer);
        (fallsAlongSlope == regular ? inwards : outwards) = true;
      }
    }
  }
  // Equal flags mean no votes or votes both ways, as for the middle contour of heights 100, 200,
  // 100.
  if (inwards == outwards) return RiseDirection::Undecided;
  return inwards ? RiseDirection::Inwards : RiseDirection::Outwards;
}

/// One label on its way to standing uphill. Each test tells whether it has decided.
class Orientation {
 public:
  Orientation(Eng& eng, const Slope& slope, int k, int ilab)
      : m_eng(eng),
        m_slope(slope),
        m_k(k),
        m_ilab(ilab),
        m_reference(GetPositionReferencePoint(eng, ilab, ChosenPosition(eng, ilab), c_contourBoxCase)) {}

  bool OrientContourLabelByNesting(ContourNesting& nesting) {
    const RiseDirection rise = nesting.Rise();
    if (rise == RiseDirection::Undecided) return false;
    if (!nesting.Ring().IsClosed() || (!IsClosedFeature(m_eng, Contour()) && nesting.NeighbourStraddles()))
      return false;

    // The probes lie one font height from the reference point, along the upward normal and against
    // it. They must fall on opposite sides of the ring; a probe on the edge, or both on one side,
    // leaves the label to the next test.
    const Point2D up = RotateVector({GetLabelFontHeight(m_eng, m_ilab), 0.0}, ToRadians(UpwardNormal()));
    const RingLocation above = nesting.Locate(m_reference + up);
    const RingLocation below = nesting.Locate(m_reference - up);
    const bool topInside = above == RingLocation::Inside && below == RingLocation::Outside;
    const bool topOutside = above == RingLocation::Outside && below == RingLocation::Inside;
    if (!topInside && !topOutside) return false;

    // The rise of a closed contour is worked out as if the slope's earlier contours lay inside it.
    // Where the slope begins outside instead, the answer is reversed.
    const bool uphillInside = (rise == RiseDirection::Inwards) != SlopeBeginsOutside();
    if (topInside != uphillInside) Turn();
    return true;
  }

  bool OrientContourLabelByLadder(const Ladder& ladder) {
    const auto byPair = [&](int outer) {
      if (outer < 1 || outer > m_slope.Last()) return false;
      return OrientBetween(outer, CheckLadderEndOnContour(m_eng, m_slope, outer, ladder),
                           CheckLadderEndOnContour(m_eng, m_slope, outer - 1, ladder));
    };
    // The pair with the previous contour goes first. Contour 0 has none, so it uses contours 0 and
    // 1; the last contour has no second pair.
    return byPair(m_k) || byPair(m_k + 1);
  }

  bool OrientContourLabelBySlope() {
    if (m_slope.Size() < 2) return false;
    const auto nearestOn = [&](int k) {
      const Visibility visibility = k == m_k ? Visibility::Any : Visibility::Unobstructed;
      return NearestPointOnContour(m_eng, m_reference, m_slope.Contour(k), visibility);
    };
    const int outer = std::max(m_k, 1);
    return OrientBetween(outer, nearestOn(outer), nearestOn(outer - 1));
  }

  /// This test always decides. It tells whether the label's top then faces uphill well enough.
  bool OrientContourLabelByNearestContour() {
    const std::optional<Summit> summit = FindNearestSummit(m_eng, m_reference);
    if (!summit) return true;
    DumpSummitPoint(m_eng, m_slope, m_k, m_ilab, *summit);

    const bool ascending = summit->height >= m_slope.Height(m_k);
    const double towards = DirectionAngleDegrees(m_reference, summit->centre);
    FaceUphill(towards, ascending);
    // The normal is read afresh, so this measures the label as FaceUphill left it. With a higher
    // summit at 90 degrees, a normal of 120 is 30 off and passes, while 150 is 60 off and fails.
    // For a lower summit the target is 270.
    return AngleBetween(UpwardNormal(), ascending ? towards : towards + c_halfTurnDegrees) <= c_maxAngleFromUphill;
  }

 private:
  int Contour() const { return m_slope.Contour(m_k); }
  double Angle() const { return PositionAt(m_eng, m_ilab, ChosenPosition(m_eng, m_ilab)).angle; }
  double UpwardNormal() const { return Angle() + c_quarterTurnDegrees; }

  /// The footprint is not quite the same either way round, so one that is in the raster is written anew.
  void Turn() {
    const int ipos = ChosenPosition(m_eng, m_ilab);
    const int geometryMode = GetLabelRasterGeometryMode(m_eng);
    // The old footprint has to be removed while the position still holds the old angle. An angle
    // of 200 then becomes 380, which wraps to 20.
    Lab_RemoveFromRaster(m_eng, m_ilab, ipos, geometryMode);
    RotatePositionAboutReference(m_eng, m_ilab, ipos, c_contourBoxCase,
                                 WrapDouble(Angle() + c_halfTurnDegrees, c_fullTurnDegrees));
    Lab_AddToRaster(m_eng, m_ilab, ipos, geometryMode);
  }

  /// `direction` leads uphill when `ascending`, and else downhill.
  void FaceUphill(double direction, bool ascending) {
    // With the direction at 90 and the normal at 250, the top is 160 off and the bottom 20, so an
    // ascending direction turns the label and a descending one leaves it. A tie counts as the top
    // facing it.
    const bool bottomFacesIt =
        AngleBetween(UpwardNormal() + c_halfTurnDegrees, direction) < AngleBetween(UpwardNormal(), direction);
    if (bottomFacesIt == ascending) Turn();
  }

  /// Whether the slope comes from an open contour outside this closed one, so that its inner side is the outside.
  bool SlopeBeginsOutside() const {
    const int first = m_slope.Contour(0);
    if (m_k == 0 || IsClosedFeature(m_eng, first) || !IsClosedFeature(m_eng, Contour())) return false;
    return RingOfContour(m_eng, first).IsClosed() &&
           LocatePointInRing(FeatureFirstPoint(m_eng, first), ContourPolyline(m_eng, Contour())) ==
               RingLocation::Outside;
  }

  /// Whether contour `outer` - 1 is the higher of the two. Between equals, the next contours decide.
  bool IsInnerHigher(int outer) const {
    const double innerHeight = m_slope.Height(outer - 1);
    const double outerHeight = m_slope.Height(outer);
    // For contour 1 of heights 200, 200, 100 the first pair is level, so the fall from 200 to 100
    // decides and the inner contour counts as higher. A level pair with no third contour also
    // counts as higher on the inner side.
    if (innerHeight != outerHeight || m_slope.Size() < 3) return innerHeight >= outerHeight;
    if (m_k == 0) return m_slope.Height(1) >= m_slope.Height(2);
    if (m_k < m_slope.Last()) return outerHeight >= m_slope.Height(m_k + 1);
    return m_slope.Height(m_k - 2) >= m_slope.Height(m_k - 1);
  }

  /// By a point on contour `outer` and one on the contour before it.
  bool OrientBetween(int outer, std::optional<Point2D> onOuter, std::optional<Point2D> onInner) {
    if (!onOuter || !onInner) return false;
    FaceUphill(DirectionAngleDegrees(*onOuter, *onInner), IsInnerHigher(outer));
    return true;
  }

  Eng& m_eng;
  const Slope& m_slope;
  int m_k;
  int m_ilab;
  Point2D m_reference;
};

bool MayBeTurned(const Eng& eng, int ilab) {
  return TextFormOf(LabelAlgOrDefault(eng, ilab)) != TextForm::Horizontal && !IsKeptUprightOnPage(eng, ilab);
}

}  // namespace

RiseDirection ContourNesting::Rise() {
  // A plain run works the answer out again on each call. Otherwise the first one is kept, so
  // contours and heights must not change during this object's life.
  if (!m_rise || IsPlainRun(m_eng)) {
    m_rise = RiseDirectionAgainstRing(m_eng, m_slope.Contour(m_k), [&](Point2D point) { return Locate(point); });
  }
  return *m_rise;
}

const Polyline& ContourNesting::Ring() {
  if (!m_ring || IsPlainRun(m_eng)) m_ring = RingOfContour(m_eng, m_slope.Contour(m_k));
  return *m_ring;
}

RingLocation ContourNesting::Locate(Point2D point) {
  if (IsPlainRun(m_eng)) return LocatePointInRing(point, Ring());
  if (!m_locator) m_locator.emplace(Ring().points());
  return m_locator->Locate(point);
}

bool ContourNesting::NeighbourStraddles() {
  if (m_straddles && !IsPlainRun(m_eng)) return *m_straddles;
  m_straddles = false;
  if (m_slope.Size() < 2) return false;
  const Polyline neighbour = ContourPolyline(m_eng, m_slope.Contour(m_k > 0 ? m_k - 1 : 1));
  // A vertex on the edge counts with those inside. Of five vertices, two outside make the
  // neighbour straddle; none or all five do not.
  const auto isOutside = [&](Point2D vertex) { return Locate(vertex) == RingLocation::Outside; };
  m_straddles = std::ranges::any_of(neighbour, isOutside) && !std::ranges::all_of(neighbour, isOutside);
  return *m_straddles;
}

RiseDirection ContourRiseDirection(const Eng& eng, int iftr) {
  const Polyline ring = RingOfContour(eng, iftr);
  return RiseDirectionAgainstRing(eng, iftr, [&](Point2D point) { return LocatePointInRing(point, ring); });
}

// The nesting is worked out anew for each ladder label, and the verdict of the summit test is
// dropped.
void OrientLadderLabelUphill(Eng& eng, const Slope& slope, int k, int ilab, const Ladder& ladder) {
  if (!MayBeTurned(eng, ilab)) return;
  Orientation label(eng, slope, k, ilab);
  ContourNesting nesting(eng, slope, k);
  if (label.OrientContourLabelByNesting(nesting) || label.OrientContourLabelByLadder(ladder)) return;
  label.OrientContourLabelByNearestContour();
}

// `nesting` must have been built for the same slope and `k`. A label that may not be turned counts
// as a success, so that false is left for a poor fit to the summit.
bool OrientContourLabelUphill(Eng& eng, const Slope& slope, int k, int ilab, ContourNesting& nesting) {
  if (!MayBeTurned(eng, ilab)) return true;
  Orientation label(eng, slope, k, ilab);
  return label.OrientContourLabelByNesting(nesting) || label.OrientContourLabelBySlope() ||
         label.OrientContourLabelByNearestContour();
}

}  // namespace pondra

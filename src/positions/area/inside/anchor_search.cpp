#include "positions/area/inside/anchor_search.h"

#include <cmath>
#include <numbers>

#include "engine/run/quality_settings.h"
#include "geometry/ring.h"
#include "geometry/segment.h"
#include "layout/corner_arrays.h"
#include "layout/measures/label_measures.h"
#include "layout/measures/label_size.h"
#include "model/features/feature.h"
#include "model/style/placement_properties.h"
#include "positions/area/area_candidate.h"
#include "positions/filter/own_area.h"
#include "support/random.h"

namespace pondra {
namespace {

/// So large a share of the random search's steps together spans the label.
constexpr double c_stepShareOfLabelSize = 0.2;

/// The first step is longer than the last ones by this many times their length.
constexpr double c_firstStepExcess = 9.0;

constexpr double c_evenChance = 0.5;

/// Spread text moves as it is laid out, so the two ends of its bisection need never meet.
constexpr int c_maxBisections = 100;

/// Whether the line through the middle of the box crosses the ring or lies in it, or the box holds the ring's start.
bool BoxReachesRing(const Envelope& box, const Polyline& ring) {
  const double middle = Midpoint(box.ymin, box.ymax);
  const Point2D left{box.xmin, middle};
  const Point2D right{box.xmax, middle};
  for (int vertex = 1; vertex < ring.Size(); ++vertex) {
    if (SegmentsIntersect(left, right, ring[vertex - 1], ring[vertex])) return true;
  }
  return EnvelopeContainsPoint(box, ring.First()) || LocatePointInRing(left, ring) != RingLocation::Outside;
}

/// A label that may overrun lies within the grown area, and must still reach the area itself.
bool FixedPositionFits(Eng& eng, int ilab, int ipos, const FixedSearchArea& area) {
  if (!IsLabelInsideOwnArea(eng, ilab)) return false;
  if (!area.mayOverrun || area.outline.Empty()) return true;
  StorePositionBounds(eng, ilab, ipos);
  return BoxReachesRing(PositionAt(eng, ilab, ipos).bounds.ToEnvelope(), area.outline);
}

struct RandomMove {
  Point2D step;
  int gain = 0;  ///< 1 towards the anchor, -1 away from it, 0 across.
};

class AnchorSearch {
 public:
  AnchorSearch(Eng& eng, int ilab, AreaCandidate& candidate, const FixedAnchor& anchor, const FixedSearchArea& area)
      : m_eng(eng),
        m_ilab(ilab),
        m_candidate(candidate),
        m_point(candidate.position().cnt),
        m_anchor(anchor),
        m_area(area),
        m_bounds(LabelObject(eng, ilab).GetFeature()->geometry()),
        m_numSteps(eng.quality().rqlt_fac) {}

  bool Run() {
    const LabelSize size = MeasureReferenceLineOffset(m_eng, m_ilab, m_candidate.ipos(), OutlineCase::Placing).size;
    ChooseSteps(size);
    const Point2D halfInward{m_anchor.inward.x * size.fullWidth / 2, m_anchor.inward.y * size.fullHeight / 2};
    if (!FindFirstFit(m_anchor.point + halfInward + m_widthStep + m_heightStep)) return false;

    if (m_widthStep != Point2D{} || m_heightStep != Point2D{}) {
      PressTowardsAnchor();
      PushInwards(LabelObject(m_eng, m_ilab).properties()->offset.offset);
    }
    LayOutAt(m_point);
    return true;
  }

 private:
  void ChooseSteps(const LabelSize& size) {
    const double share = 1.0 / (c_stepShareOfLabelSize * m_numSteps);
    const bool hasDirections = m_anchor.HasDirections();
    m_widthStep =
        ScaleVectorToLength(hasDirections ? m_anchor.sideways : m_area.centre - m_anchor.point, size.fullWidth * share);
    m_heightStep =
        ScaleVectorToLength(hasDirections ? m_anchor.vertical : RightNormal(m_widthStep), size.fullHeight * share);
  }

  void LayOutAt(Point2D point) {
    m_point = point;
    if (m_area.followsGraticule) {
      m_candidate.position().angle = static_cast<float>(GetLabelBaselineDirection(m_eng, m_ilab, point).angle);
    }
    m_candidate.LayOut();
  }

  bool Fits() { return FixedPositionFits(m_eng, m_ilab, m_candidate.ipos(), m_area); }

  /// Stays where it is when the label would not fit.
  bool TryMove(Point2D step) {
    const Point2D before = m_point;
    LayOutAt(before + step);
    if (Fits()) return true;
    m_point = before;
    return false;
  }

  bool FindFirstFit(Point2D start) {
    if (LocatePointInCoordRing(start, m_bounds) == RingLocation::Outside) return BisectFromCentre(m_anchor.point);
    LayOutAt(start);
    return Fits() || BisectFromCentre(start);
  }

  /// Finds the outermost place that fits between the area's centre and `outer`.
  bool BisectFromCentre(Point2D outer) {
    Point2D inner = m_area.centre;
    bool isPlaced = false;
    for (int round = 0; round < c_maxBisections && !PointsCoincide(inner, outer); ++round) {
      const Point2D previous = m_point;
      LayOutAt(Midpoint(inner, outer));
      if (PointsCoincide(m_point, previous)) break;
      if (Fits()) {
        inner = m_point;
        isPlaced = true;
      } else {
        outer = m_point;
        if (isPlaced) m_point = inner;
      }
    }
    m_point = inner;
    return isPlaced;
  }

  RandomMove DrawMove(Random& random, double retreatChance) const {
    const bool byWidth = RandomUniform(random) < c_evenChance;
    const double draw = RandomUniform(random);
    if (!byWidth && !m_anchor.HasDirections()) return {draw < c_evenChance ? -m_heightStep : m_heightStep, 0};
    const Point2D inwards = byWidth ? m_widthStep : m_heightStep;
    return draw < retreatChance ? RandomMove{inwards, -1} : RandomMove{-inwards, 1};
  }

  /// A random walk whose steps shorten and lead away from the anchor ever more rarely, so that it can feel its way
  /// along a crooked outline. It ends at the point with the most net steps towards the anchor.
  void PressTowardsAnchor() {
    Random random(m_bounds.count());
    const double cooling = std::pow(m_numSteps, -1.0 / m_numSteps);
    double retreatChance = c_evenChance;
    int progress = 0;
    int bestProgress = 0;
    Point2D bestPoint = m_point;
    for (int step = 0; step < m_numSteps; ++step, retreatChance *= cooling) {
      const RandomMove move = DrawMove(random, retreatChance);
      if (!TryMove(move.step * (c_firstStepExcess * std::exp(-std::sqrt(step)) + 1.0))) continue;
      progress += move.gain;
      if (progress > bestProgress) {
        bestProgress = progress;
        bestPoint = m_point;
      }
    }
    m_point = bestPoint;
  }

  /// By `distance` from each side that the anchor lies on, or by as much of that as fits, to within a raster unit.
  void PushInwards(double distance) {
    Point2D step = m_anchor.HasDirections()
                       ? ScaleVectorToLength(m_heightStep, distance) + ScaleVectorToLength(m_widthStep, distance)
                       : ScaleVectorToLength(m_widthStep, std::numbers::sqrt2 * distance);
    for (const Point2D whole = step; Dot(step, step) > 1.0 && std::isfinite(Dot(step, step)); step *= 0.5) {
      if (TryMove(step) && step == whole) return;
    }
  }

  Eng& m_eng;
  int m_ilab;
  AreaCandidate& m_candidate;
  Point2D& m_point;  ///< The candidate's own. Laying out spread text moves it.
  const FixedAnchor& m_anchor;
  const FixedSearchArea& m_area;
  const Path& m_bounds;  ///< The ring that the label must keep within.
  double m_numSteps;
  Point2D m_widthStep;  ///< Away from the anchor, in proportion to the label's width and to its height.
  Point2D m_heightStep;
};

}  // namespace

bool SettleAtAnchor(Eng& eng, int ilab, AreaCandidate& candidate, const FixedAnchor& anchor,
                    const FixedSearchArea& area) {
  return AnchorSearch(eng, ilab, candidate, anchor, area).Run();
}

}  // namespace pondra

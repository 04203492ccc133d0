#include "layout/path/parabola_search.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/tolerance.h"

namespace pondra {
namespace {

/// A bent curve may cut into the line by less than this.
constexpr double c_grazingDepth = 0.01;

// Limits of the bulge, which is the height of an extreme over the length of the chord.
constexpr double c_negligibleBulge = 0.01;
constexpr double c_slightBulge = 0.025;
constexpr double c_smallBulge = 0.05;
constexpr double c_moderateBulge = 0.1;
constexpr double c_largeBulge = 0.25;

using Violation = ParabolaSearch::Violation;

/// A number of steps for each of the three heights that fix a parabola.
struct LatticePoint {
  int start = 0;
  int middle = 0;
  int end = 0;
};

/// The steps for the heights that have far to go, and for the others.
struct StepCounts {
  int fine = 0;
  int coarse = 0;
};

StepCounts StepCountsFor(double bulge, int base) {
  if (bulge <= c_negligibleBulge) return {1, 1};
  if (bulge <= c_slightBulge) return {2, 1};
  if (bulge <= c_smallBulge) return {2, 2};
  if (bulge <= c_moderateBulge) return {base + 1, base};
  if (bulge <= c_largeBulge) return {base + 1, base + 1};
  return {base + 2, base + 1};
}

std::optional<Violation> ViolationOnSegment(const Parabola& curve, Point2D from, Point2D to) {
  const auto violationAt = [&](Point2D onLine) -> std::optional<Violation> {
    const double depth = onLine.y - curve.At(onLine.x);
    const bool tooDeep = curve.quadratic == 0.0 ? depth > 0.0 : depth >= c_grazingDepth;
    return tooDeep ? std::optional(Violation{onLine.x, depth}) : std::nullopt;
  };
  if (curve.quadratic > 0.0) {
    const double slope = (to.y - from.y) / (to.x - from.x);
    const double nearest = (slope - curve.linear) / (2.0 * curve.quadratic);
    if (InClosedRange(nearest, from.x, to.x)) return violationAt({nearest, from.y + slope * (nearest - from.x)});
  }
  if (curve.quadratic == 0.0) {
    const std::optional<Violation> atStart = violationAt(from);
    return atStart ? atStart : violationAt(to);
  }
  // A bent curve is judged where it comes closest to the line; the depth there decides how many higher ends are
  // skipped.
  const bool startDeeper = from.y - curve.At(from.x) >= to.y - curve.At(to.x);
  return violationAt(startDeeper ? from : to);
}

/// A stretch of fewer segments is tested segment by segment, which costs little more than finding its runs would.
constexpr size_t c_leastSegmentsInRuns = 64;

/// Far more than the rounding of a depth and of the bound below, relative to the magnitudes that they are made of.
constexpr double c_boundMargin = 1e-9;

/// Whether no point of a segment within the box can lie too deep under the curve: the highest point of the box less
/// the lowest of the curve over the box's span of x, widened for rounding, is shallower than a violation. A depth is
/// taken at a point of the segment (at an end, or at its nearest to the curve, which lies within the span of x and
/// within the rounding of the segment's span of y), so the depth found there is no greater.
bool StaysAboveBox(const Parabola& curve, const Envelope& box) {
  const auto lowest = [&curve](double from, double to) {
    double low = std::min(curve.At(from), curve.At(to));
    if (curve.quadratic > 0.0) {
      const double vertex = -curve.linear / (2.0 * curve.quadratic);
      if (InClosedRange(vertex, from, to)) low = std::min(low, curve.At(vertex));
    }
    return low;
  };
  const double reach = std::max(std::abs(box.xmin), std::abs(box.xmax));
  const double magnitude = 1.0 + std::abs(curve.constant) + std::abs(curve.linear) * reach +
                           std::abs(curve.quadratic) * reach * reach + std::max(std::abs(box.ymin), std::abs(box.ymax));
  const double deepest = box.ymax - lowest(box.xmin, box.xmax) + c_boundMargin * magnitude;
  if (!std::isfinite(deepest) || !std::isfinite(magnitude)) return false;
  return curve.quadratic == 0.0 ? deepest <= 0.0 : deepest < c_grazingDepth;
}

}  // namespace

const OrderedBoxTree* ParabolaSearch::SegmentBoxes() {
  if (m_shortcuts == Shortcuts::Bypass || m_samples.size() < c_leastSegmentsInRuns + 1) return nullptr;
  if (!m_segmentBoxes && !m_unboxed) {
    // A box leaves out a coordinate that is no number, though the segment from it is still judged at its other end.
    m_unboxed =
        std::ranges::any_of(m_samples, [](Point2D point) { return std::isnan(point.x) || std::isnan(point.y); });
    if (m_unboxed) return nullptr;
    std::vector<Envelope> boxes;
    boxes.reserve(m_samples.size() - 1);
    for (size_t segment = 0; segment + 1 < m_samples.size(); ++segment) {
      boxes.push_back(UnionEnvelope(EnvelopeFromPoint(m_samples[segment]), m_samples[segment + 1]));
    }
    m_segmentBoxes.emplace(boxes);
  }
  return m_segmentBoxes ? &*m_segmentBoxes : nullptr;
}

std::optional<Violation> ParabolaSearch::FirstViolation(const Parabola& curve) {
  const auto onSegment = [&](size_t segment) -> std::optional<Violation> {
    if (m_samples[segment].x >= m_samples[segment + 1].x) return std::nullopt;
    return ViolationOnSegment(curve, m_samples[segment], m_samples[segment + 1]);
  };
  const OrderedBoxTree* const segmentBoxes = SegmentBoxes();
  if (!segmentBoxes) {
    for (size_t segment = 0; segment + 1 < m_samples.size(); ++segment) {
      if (const auto violation = onSegment(segment)) return violation;
    }
    return std::nullopt;
  }
  // Each segment lies within the box of its run and of every group that holds the run, so a group whose box the curve
  // stays above holds no violation. Once the first is found, the rest are passed over.
  std::optional<Violation> first;
  segmentBoxes->ForEachInOrder([&](const Envelope& box) { return first || StaysAboveBox(curve, box); },
                               [&](size_t segment) {
                                 if (!first) first = onSegment(segment);
                               });
  return first;
}

struct ParabolaSearch::Lattice {
  Point2D extreme;
  LatticePoint counts;
  double endRise = 0.0;  ///< Of one step, at either end.
  double middleRise = 0.0;
  LatticePoint accepted = counts;  ///< A candidate that is higher than this one throughout cannot be better.
};

ParabolaSearch::Lattice ParabolaSearch::LatticeAbout(Point2D extreme) const {
  const double height = std::abs(extreme.y);
  const auto [fine, coarse] = StepCountsFor(height / ChordLength(), m_baseCount);
  // Over a hump it is mostly the ends that must rise; in a hollow, the middle.
  if (extreme.y > 0.0) return {extreme, {fine, coarse, fine}, height / fine, height / (4 * coarse)};
  return {extreme, {coarse, fine, coarse}, height / (4 * coarse), height / (2 * fine)};
}

bool ParabolaSearch::SearchAbout(Point2D extreme) {
  if (extreme.x == 0.0 || extreme.x == ChordLength() || ChordLength() == 0.0) return false;
  Lattice lattice = LatticeAbout(extreme);
  for (int startStep = 0; startStep <= lattice.counts.start; ++startStep) {
    for (int middleStep = 0; middleStep <= lattice.counts.middle; ++middleStep)
      RaiseEnd(lattice, startStep, middleStep);
  }
  return true;
}

void ParabolaSearch::RaiseEnd(Lattice& lattice, int startStep, int middleStep) {
  const Point2D middle{lattice.extreme.x, lattice.extreme.y + middleStep * lattice.middleRise};
  int stepsSinceViolation = 0;
  double violationDepth = 0.0;
  for (int endStep = 0; endStep <= lattice.counts.end; ++endStep) {
    const LatticePoint& accepted = lattice.accepted;
    if (startStep > accepted.start && middleStep > accepted.middle && endStep > accepted.end) continue;

    const Parabola candidate =
        ParabolaThrough({0.0, startStep * lattice.endRise}, middle, {ChordLength(), endStep * lattice.endRise});
    const double area = candidate.AreaUpTo(ChordLength());
    if (m_best && area >= m_bestArea) continue;
    if (violationDepth > stepsSinceViolation * lattice.endRise) {
      ++stepsSinceViolation;
      continue;
    }

    const std::optional<Violation> violation = FirstViolation(candidate);
    if (!violation) {
      m_best = candidate;
      m_bestArea = area;
      lattice.accepted = {startStep, middleStep, endStep};
    } else if (violation->x <= middle.x) {
      return;  // Raising the end only lowers the curve there.
    } else {
      stepsSinceViolation = 1;
      violationDepth = violation->depth;
    }
  }
}

}  // namespace pondra

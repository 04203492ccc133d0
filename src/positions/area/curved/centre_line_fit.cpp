#include "positions/area/curved/centre_line_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "engine/eng.h"
#include "engine/paths/chord_cursor.h"
#include "engine/paths/working_paths.h"
#include "geometry/path/polyline.h"
#include "layout/path/curve_fit_state.h"
#include "layout/path/label_path.h"
#include "layout/path/path_points.h"
#include "layout/path/position_curve.h"
#include "positions/area/area_generation_state.h"
#include "positions/area/curved/centre_line.h"
#include "support/numeric.h"

namespace pondra {
namespace {

/// How far from the middle of a piece the third point of its parabola is sought, in percent.
constexpr int c_middleSearchReach = 25;

constexpr double c_cacheKeysPerPercent = 0.2;

int32_t CacheKeyOf(double percent) { return RoundHalfAway(percent * c_cacheKeysPerPercent); }

PathPlace PlaceOnCentreLine(Eng& eng, double percent) {
  PointAtPathPercent(eng, WorkingPath(eng, c_centreLineSlot), {.percent = percent});
  return eng.chordCursor().g_chordStart;
}

/// Moves the ends apart in x only.
Segment Stretched(Segment chord, double stretch) {
  const double growth = (chord.end.x - chord.start.x) * (stretch - 1.0) / 2.0;
  chord.start.x -= growth;
  chord.end.x += growth;
  return chord;
}

/// How far the curve is from `sample` along the line on which x grows by `lean` for each unit of y, if they meet.
std::optional<double> DistanceAlongNormal(const Parabola& curve, Point2D sample, double lean) {
  const auto distanceAt = [&](double x) { return PointDistance(sample, {x, curve.At(x)}); };
  const double quadratic = lean * curve.quadratic;
  const double linear = lean * curve.linear - 1.0;
  const double constant = lean * curve.constant + sample.x - lean * sample.y;
  if (quadratic == 0.0) return distanceAt(-constant / linear);

  const double discriminant = linear * linear - 4.0 * quadratic * constant;
  if (discriminant < 0.0) return std::nullopt;
  // This form of the roots stays exact for a curve that is all but straight.
  const double halfSum = -0.5 * (linear + std::copysign(std::sqrt(discriminant), linear));
  return std::min(distanceAt(halfSum / quadratic), distanceAt(constant / halfSum));
}

/// A piece of the centre line, seen in the frame of its chord.
class FramedPiece {
 public:
  FramedPiece(const Polyline& line, const PathPlace& start, const PathPlace& end)
      : m_frame({start.point, end.point}),
        m_chord{m_frame(start.point), m_frame(end.point)},
        m_samples(std::span(line.points()).subspan(start.segment, std::max(end.segment - start.segment, 0))) {}

  /// The parabola through both ends and a point of the map, if there is one.
  std::optional<Parabola> CurveThrough(Point2D point) const {
    const auto [start, end] = m_chord;
    const Point2D middle = m_frame(point);
    if (start.x == middle.x || middle.x == end.x || start.x == end.x) return std::nullopt;
    return ParabolaThrough(start, middle, end);
  }

  /// The mean distance of the inner vertices, square to the chord. Nothing when none can be measured, or as soon as it
  /// is sure to exceed `bound`.
  std::optional<double> MeanCurveDistance(const Parabola& curve, double bound) const {
    const Point2D along = m_chord.end - m_chord.start;
    const double lean = -along.y / along.x;
    double sum = 0.0;
    int numMeasured = 0;
    for (const Point2D sample : m_samples) {
      const std::optional<double> distance = DistanceAlongNormal(curve, m_frame(sample), lean);
      if (!distance) continue;
      sum += *distance;
      ++numMeasured;
      if (sum / static_cast<double>(m_samples.size()) > bound) return std::nullopt;
    }
    return numMeasured > 0 ? std::optional(sum / numMeasured) : std::nullopt;
  }

  /// The ends of the label's line on `curve`, as points of the map.
  Segment EndsOn(const Parabola& curve, double stretch) const {
    Segment ends = m_chord;
    if (stretch > 1.0) {
      ends = Stretched(ends, stretch);
      ends.start.y = curve.At(ends.start.x);
      ends.end.y = curve.At(ends.end.x);
    }
    return {m_frame(ends.start), m_frame(ends.end)};
  }

 private:
  ChordFrame m_frame;
  Segment m_chord;
  std::span<const Point2D> m_samples;
};

}  // namespace

void StoreCentreLineFit(Eng& eng, int ilab, int ipos, const CentreLineFit& fit) {
  CurveCoefficients& terms = eng.curveFit().g_curveCoefficients;
  terms[c_quadraticTerm] = fit.curve.quadratic;
  terms[c_linearTerm] = fit.curve.linear;
  terms[c_constantTerm] = fit.curve.constant;
  StorePositionCurve(eng, ilab, ipos, fit.chord, c_parabolaDegree, c_centreLineSlot);
}

CentreLineFit SetStraightCentreLineLabel(Eng& eng, PercentPair piece, double stretch) {
  const Segment chord{PlaceOnCentreLine(eng, piece.from).point, PlaceOnCentreLine(eng, piece.to).point};
  return {.chord = stretch > 1.0 ? Stretched(chord, stretch) : chord,
          .curve = {.constant = WorkingPath(eng, c_centreLineSlot).First().y}};
}

std::optional<CentreLineFit> FitParabolaThroughPercents(Eng& eng, PercentPair piece, double stretch) {
  const Polyline& line = WorkingPath(eng, c_centreLineSlot);
  const FramedPiece framed{line, PlaceOnCentreLine(eng, piece.from), PlaceOnCentreLine(eng, piece.to)};

  std::optional<Parabola> best;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (int offset = -c_middleSearchReach; offset <= c_middleSearchReach; ++offset) {
    const Point2D middle = PlaceOnCentreLine(eng, Midpoint(piece.from, piece.to) + offset).point;
    const std::optional<Parabola> curve = framed.CurveThrough(middle);
    const std::optional<double> distance = curve ? framed.MeanCurveDistance(*curve, bestDistance) : std::nullopt;
    if (distance && *distance < bestDistance) {
      best = curve;
      bestDistance = *distance;
    }
  }
  if (!best) return std::nullopt;
  return CentreLineFit{framed.EndsOn(*best, stretch), *best, bestDistance * PolylinePercentPerUnit(line)};
}

std::optional<CentreLineFit> FitCentreLineCurve(Eng& eng, PercentPair piece, double stretch) {
  CentreLineFitCache::Entry& entry =
      eng.areaGeneration().centreLineFits.entries[CacheKeyOf(piece.from)][CacheKeyOf(piece.to)];
  if (!entry.done) entry = {.done = true, .fit = FitParabolaThroughPercents(eng, piece, stretch)};
  return entry.fit;
}

bool IsCentreLineFitCached(const Eng& eng, PercentPair piece) {
  return eng.areaGeneration().centreLineFits.entries[CacheKeyOf(piece.from)][CacheKeyOf(piece.to)].done;
}

}  // namespace pondra

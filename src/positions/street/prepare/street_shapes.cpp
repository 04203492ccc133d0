#include "positions/street/prepare/street_shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_store.h"
#include "geometry/angle.h"
#include "layout/words/word_measures.h"
#include "model/features/feature.h"
#include "model/features/feature_tables.h"
#include "text/measure/characters/character_slots.h"
#include "text/measure/characters/word_widths.h"

namespace pondra {
namespace {

using enum StreetShapeCode;

/// A U is narrow when its base is at most this share of its shorter leg.
constexpr double c_narrowBaseShare = 0.75;

/// The sides of a loop may differ by a factor of two, and its ends lie apart by half the shortest side at most.
constexpr double c_evenSidesShare = 0.5;
constexpr double c_nearlyClosedShare = 0.5;

/// The side code sums of a quadrilateral that has one vertex on each side of its envelope.
constexpr int32_t c_quadrilateralLowSum = 11;
constexpr int32_t c_quadrilateralHighSum = 15;

/// A side code of 7 or more touches the top of the envelope.
constexpr int32_t c_firstHighSideCode = 7;

/// The two runs of a loop must be about equally long.
constexpr double c_evenRunsShare = 0.5;

/// A short name fits on its long run when its widest word takes at most this share of it.
constexpr double c_wordOnRunShare = 0.95;

/// Test 6 wants fewer than this many words for the short-name variant.
constexpr int c_longNameWords = 3;

/// The pairs of a hook's largest share of its neighbour and the least turn at which it counts as short.
struct HookLimit {
  double share;
  double turnDegrees;
};
constexpr std::array<HookLimit, 5> c_hookLimits{{{0.05, 15.0}, {0.10, 30.0}, {0.15, 45.0}, {0.20, 60.0}, {0.25, 75.0}}};

/// How much longer one run must be than the rest, by the largest deviation of the backward segments from the vertical.
struct RunFactor {
  double deviation;
  double factor;
};
constexpr std::array<RunFactor, 7> c_runFactors{
    {{5, 4.0}, {10, 3.0}, {15, 2.5}, {20, 2.0}, {30, 1.75}, {45, 1.5}, {60, 1.25}}};
constexpr double c_lastRunFactor = 1.0;

double RunFactorFor(double deviation) {
  for (const RunFactor& step : c_runFactors) {
    if (deviation <= step.deviation) return step.factor;
  }
  return c_lastRunFactor;
}

int SegmentCount(const Eng& eng, int iftr) { return FeaturePointCount(eng, iftr) - 1; }

double SegmentLengths(const Eng& eng, int iftr, int first, int last) {
  double length = 0.0;
  for (int segment = first; segment <= last; ++segment) length += FeatureSegmentLength(eng, iftr, segment);
  return length;
}

SegmentDirection ChordDirection(Point2D from, Point2D to) {
  return to.x > from.x || (to.x == from.x && to.y > from.y) ? SegmentDirection::Forward : SegmentDirection::Backward;
}

/// The street's envelope, from its vertices as they are now.
Envelope VertexEnvelope(const Eng& eng, int iftr) {
  Envelope box = c_emptyEnvelope;
  for (int vertex = 1; vertex <= FeaturePointCount(eng, iftr); ++vertex) {
    const Point2D point = FeatureVertex(eng, iftr, vertex);
    box = {std::min(box.xmin, point.x), std::min(box.ymin, point.y), std::max(box.xmax, point.x),
           std::max(box.ymax, point.y)};
  }
  return box;
}

/// The sides of the envelope that a segment touches, each counted once: 1 left, 2 right, 4 bottom, 6 top.
int32_t SideCode(const Envelope& box, Point2D a, Point2D b) {
  return (std::min(a.x, b.x) == box.xmin ? 1 : 0) + (std::max(a.x, b.x) == box.xmax ? 2 : 0) +
         (std::min(a.y, b.y) == box.ymin ? 4 : 0) + (std::max(a.y, b.y) == box.ymax ? 6 : 0);
}

/// Going clockwise round the envelope from its left side, 0 to 3; a corner belongs to the side that starts there.
int EnvelopeSide(const Envelope& box, Point2D point) {
  if (point.x == box.xmin && point.y < box.ymax) return 0;
  if (point.y == box.ymax && point.x < box.xmax) return 1;
  if (point.x == box.xmax && point.y > box.ymin) return 2;
  return 3;
}

bool LiesOnEnvelope(const Envelope& box, Point2D point) {
  const bool onSide = (point.x == box.xmin || point.x == box.xmax) && point.y >= box.ymin && point.y <= box.ymax;
  const bool onEnd = (point.y == box.ymin || point.y == box.ymax) && point.x >= box.xmin && point.x <= box.xmax;
  return onSide || onEnd;
}

/// Where the first run of segments of one direction ends, and where the last one begins.
struct Runs {
  int firstRunSegments = 0;  ///< s: 0 when every segment runs the same way.
  int lastRunStart = 0;      ///< e: one more than the last segment of the first run's direction.

  bool AreTwo() const { return firstRunSegments == lastRunStart - 1; }
};

Runs FindRuns(const Eng& eng, int iftr) {
  const int numSegments = SegmentCount(eng, iftr);
  const SegmentDirection first = SegmentDirectionClass(eng, iftr, 1);
  Runs runs;
  for (int segment = 2; segment <= numSegments && runs.firstRunSegments == 0; ++segment) {
    if (SegmentDirectionClass(eng, iftr, segment) != first) runs.firstRunSegments = segment - 1;
  }
  for (int segment = numSegments; segment >= 1; --segment) {
    if (SegmentDirectionClass(eng, iftr, segment) == first) {
      runs.lastRunStart = segment + 1;
      break;
    }
  }
  return runs;
}

bool HasBothDirections(const SegmentDirections& directions) {
  return directions.counts[1] != 0 && directions.counts[2] != 0;
}

/// Whether the chords before and after the end of the first run go the same way.
bool ChordsAlike(const Eng& eng, int iftr, const Runs& runs) {
  const Point2D turn = FeatureVertex(eng, iftr, runs.firstRunSegments + 1);
  return ChordDirection(FeatureFirstPoint(eng, iftr), turn) == ChordDirection(turn, FeatureLastPoint(eng, iftr));
}

StreetShape CutAt(StreetShapeCode code, std::vector<int> cuts) { return {code, std::move(cuts), {}}; }

/// Whether a piece of length `hook` next to one of length `neighbour`, with a turn of `turn` degrees between them, is
/// a short hook.
bool IsShortHook(double hook, double neighbour, double turn) {
  return std::ranges::any_of(c_hookLimits, [&](const HookLimit& limit) {
    return hook < limit.share * neighbour && turn >= limit.turnDegrees;
  });
}

double TurnAtVertex(const Eng& eng, int iftr, int vertex) {
  const double before = DirectionAngleDegrees(FeatureVertex(eng, iftr, vertex - 1), FeatureVertex(eng, iftr, vertex));
  const double after = DirectionAngleDegrees(FeatureVertex(eng, iftr, vertex), FeatureVertex(eng, iftr, vertex + 1));
  const double larger = std::max(before, after);
  const double smaller = std::min(before, after);
  return std::min(std::abs(larger - smaller), std::abs(larger - c_fullTurnDegrees - smaller));
}

/// The widest of the label's words at its default spacing.
double WidestWord(Eng& eng, int ilab) {
  const int numWords = std::min(MeasureLabelWords(eng, ilab, 0), c_maxTabledWords);
  double widest = 0.0;
  for (int word = 1; word <= numWords; ++word) widest = std::max(widest, WordWidth(eng, word));
  return widest;
}

/// The long-run verdict on the lengths of the short and the long stretch.
std::optional<StreetShape> LongRunShape(const Runs& runs, double deviation, double shorter, double longer) {
  if (longer > shorter * RunFactorFor(deviation)) return CutAt(LongRun, {runs.firstRunSegments + 1});
  return std::nullopt;
}

}  // namespace

SegmentDirections MeasureSegmentDirections(const Eng& eng, int iftr) {
  SegmentDirections directions;
  for (int segment = 1; segment <= SegmentCount(eng, iftr); ++segment) {
    const SegmentDirection direction = SegmentDirectionClass(eng, iftr, segment);
    ++directions.counts[static_cast<size_t>(direction)];
    const Segment ends = FeatureSegment(eng, iftr, segment);
    double angle = 0.0;
    if (ends.start != ends.end) {
      angle = ToDegrees(std::atan2(ends.end.y - ends.start.y, ends.end.x - ends.start.x));
      if (angle < 0.0) angle += c_fullTurnDegrees;
      if (angle >= c_fullTurnDegrees) angle -= c_fullTurnDegrees;
    }
    const double deviation = std::min(std::abs(angle - 270.0), std::abs(90.0 - angle));
    double& largest = direction == SegmentDirection::Forward ? directions.deviation1 : directions.deviation2;
    largest = std::max(largest, deviation);
  }
  return directions;
}

std::optional<int> FindSelfTouchVertex(const Eng& eng, int iftr) {
  const int numVertices = FeaturePointCount(eng, iftr);
  if (numVertices <= 3 || IsClosedFeature(eng, iftr)) return std::nullopt;
  const Point2D first = FeatureFirstPoint(eng, iftr);
  for (int vertex = 2; vertex <= numVertices - 1; ++vertex) {
    if (FeatureVertex(eng, iftr, vertex) == first) return vertex;
  }
  const Point2D last = FeatureLastPoint(eng, iftr);
  for (int vertex = numVertices - 1; vertex >= 2; --vertex) {
    if (FeatureVertex(eng, iftr, vertex) == last) return vertex;
  }
  return std::nullopt;
}

StreetShapeCode TestNarrowU(const Eng& eng, int iftr) {
  const Envelope box = VertexEnvelope(eng, iftr);
  const int numVertices = FeaturePointCount(eng, iftr);
  for (int vertex = 1; vertex <= numVertices; ++vertex) {
    if (!LiesOnEnvelope(box, FeatureVertex(eng, iftr, vertex))) return None;
  }
  int direction = 0;
  for (int vertex = 1; vertex < numVertices; ++vertex) {
    int step =
        EnvelopeSide(box, FeatureVertex(eng, iftr, vertex + 1)) - EnvelopeSide(box, FeatureVertex(eng, iftr, vertex));
    if (step < -1) step += 4;
    if (step > 2) step -= 4;
    if ((step != 1 && step != -1) || (direction != 0 && step != direction)) return None;
    direction = step;
  }
  const int lastSide = EnvelopeSide(box, FeatureLastPoint(eng, iftr));
  return static_cast<StreetShapeCode>((lastSide + (direction == 1 ? 1 : 0)) % 4 + 1);
}

StreetShape TestSmallStreetShape(Eng& eng, int iftr) {
  const int numVertices = FeaturePointCount(eng, iftr);
  if (numVertices != 4 && numVertices != 5) return {};
  const SegmentDirections directions = MeasureSegmentDirections(eng, iftr);
  if (!HasBothDirections(directions)) return {};
  std::array<double, 5> lengths{};
  for (int segment = 1; segment < numVertices; ++segment) lengths[segment] = FeatureSegmentLength(eng, iftr, segment);

  if (numVertices == 4) {
    if (std::max(directions.counts[1], directions.counts[2]) != 2) return {};
    const StreetShapeCode u = TestNarrowU(eng, iftr);
    if (u == None || lengths[2] > c_narrowBaseShare * std::min(lengths[1], lengths[3])) return {};
    return CutAt(u, {2, 3});
  }

  if (directions.counts[1] != 2 || directions.counts[2] != 2) return {};
  const LoopSides sides = ClassifyLoopSides(eng, iftr);
  if (sides.lowSum != c_quadrilateralLowSum || sides.highSum != c_quadrilateralHighSum) return {};
  const auto [shortest, longest] = std::minmax({lengths[1], lengths[2], lengths[3], lengths[4]});
  if (shortest < c_evenSidesShare * longest) return {};
  StreetShapeCode code = None;
  if (IsClosedFeature(eng, iftr)) {
    code = ClosedQuadrilateral;
  } else if (PointDistance(FeatureFirstPoint(eng, iftr), FeatureLastPoint(eng, iftr)) <=
             c_nearlyClosedShare * shortest) {
    code = NearlyClosedQuadrilateral;
  } else {
    return {};
  }
  StreetShape shape = CutAt(code, {2, 3, 4});
  shape.sideCodes = sides.sideCodes;
  return shape;
}

LoopSides ClassifyLoopSides(Eng& eng, int iftr) {
  constexpr int c_numSides = 4;
  bool alongAxis = false;
  for (int segment = 1; segment <= SegmentCount(eng, iftr); ++segment) {
    const Segment ends = FeatureSegment(eng, iftr, segment);
    alongAxis = alongAxis || ends.start.x == ends.end.x || ends.start.y == ends.end.y;
  }
  // Turned a little, a side along an axis no longer touches two sides of the envelope at once.
  const ScopedGeometry saved(FeatureObject(eng, iftr));
  if (alongAxis) RotateStreetAboutDiagonal(eng, iftr, -1.0);

  const Envelope box = VertexEnvelope(eng, iftr);
  LoopSides sides;
  for (int side = 1; side <= c_numSides; ++side) {
    const int end = side == c_numSides ? 1 : side + 1;
    const int32_t code = SideCode(box, FeatureVertex(eng, iftr, side), FeatureVertex(eng, iftr, end));
    sides.sideCodes[static_cast<size_t>(side)] = code;
    (code < c_firstHighSideCode ? sides.lowSum : sides.highSum) += code;
  }
  return sides;
}

void RotateStreetAboutDiagonal(Eng& eng, int iftr, double sign) {
  const Point2D a = FeatureVertex(eng, iftr, 1);
  const Point2D b = FeatureVertex(eng, iftr, 3);
  const Point2D centre{(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
  const double angle = sign * ToRadians(1.0);
  const double sine = std::sin(angle);
  const double cosine = std::cos(angle);
  for (int vertex = 1; vertex <= FeaturePointCount(eng, iftr); ++vertex) {
    const Point2D point = FeatureVertex(eng, iftr, vertex);
    const double dx = point.x - centre.x;
    const double dy = point.y - centre.y;
    SetFeatureVertex(eng, iftr, vertex, {centre.x + dx * cosine - dy * sine, centre.y + dx * sine + dy * cosine});
  }
}

std::optional<StreetShape> TestTwoRunLoop(const Eng& eng, int iftr) {
  if (FeaturePointCount(eng, iftr) < 4 || !IsClosedFeature(eng, iftr)) return std::nullopt;
  // Measured here, so that no earlier street's counts decide.
  if (!HasBothDirections(MeasureSegmentDirections(eng, iftr))) return std::nullopt;
  const Runs runs = FindRuns(eng, iftr);
  if (!runs.AreTwo()) return std::nullopt;
  const double out = SegmentLengths(eng, iftr, 1, runs.firstRunSegments);
  const double back = SegmentLengths(eng, iftr, runs.firstRunSegments + 1, SegmentCount(eng, iftr));
  if (std::min(out, back) < c_evenRunsShare * std::max(out, back)) return std::nullopt;
  return CutAt(TwoRunLoop, {runs.firstRunSegments + 1});
}

std::optional<StreetShape> TestLongRun(Eng& eng, int iftr) {
  const int ilab = NthLabelOfFeature(eng, iftr, 1);
  if (LabelWordCount(eng, ilab) < c_longNameWords) return TestLongRunShortName(eng, iftr);
  const SegmentDirections directions = MeasureSegmentDirections(eng, iftr);
  if (!HasBothDirections(directions)) return std::nullopt;
  const Runs runs = FindRuns(eng, iftr);
  const double first = SegmentLengths(eng, iftr, 1, runs.firstRunSegments);
  const double last = SegmentLengths(eng, iftr, runs.lastRunStart, SegmentCount(eng, iftr));
  if (runs.AreTwo()) {
    return LongRunShape(runs, directions.deviation2, std::min(first, last), std::max(first, last));
  }
  if (ChordsAlike(eng, iftr, runs) || first == last) return std::nullopt;
  const double length = FeatureLength(eng, iftr);
  const double run = std::max(first, last);
  return LongRunShape(runs, directions.deviation2, std::min(length - run, run), std::max(length - run, run));
}

std::optional<StreetShape> TestLongRunShortName(Eng& eng, int iftr) {
  const SegmentDirections directions = MeasureSegmentDirections(eng, iftr);
  if (!HasBothDirections(directions)) return std::nullopt;
  const Runs runs = FindRuns(eng, iftr);
  const double first = SegmentLengths(eng, iftr, 1, runs.firstRunSegments);
  const double last = SegmentLengths(eng, iftr, runs.lastRunStart, SegmentCount(eng, iftr));
  double shorter = 0.0;
  double longer = 0.0;
  if (runs.AreTwo()) {
    shorter = std::min(first, last);
    longer = std::max(first, last);
  } else {
    if (ChordsAlike(eng, iftr, runs)) return std::nullopt;
    double backward = 0.0;
    for (int segment = runs.firstRunSegments + 1; segment <= runs.lastRunStart - 1; ++segment) {
      if (SegmentDirectionClass(eng, iftr, segment) == SegmentDirection::Backward) {
        backward += FeatureSegmentLength(eng, iftr, segment);
      }
    }
    const double rest = backward + last;
    if (first == rest) return std::nullopt;
    longer = std::max(first, rest);
    shorter = std::min(first, rest);
  }
  if (longer <= shorter * RunFactorFor(directions.deviation2)) return std::nullopt;
  if (WidestWord(eng, NthLabelOfFeature(eng, iftr, 1)) > c_wordOnRunShare * longer) return std::nullopt;
  return CutAt(LongRun, {runs.firstRunSegments + 1});
}

std::optional<StreetShape> TestEndHooks(const Eng& eng, int iftr) {
  const double words = TotalWordWidth(eng, WordSpaces::Without);
  const double symbol = rprm_rb_ftr_sym_wid(eng, iftr);
  const int numVertices = FeaturePointCount(eng, iftr);
  if (numVertices == 3) {
    const double first = FeatureSegmentLength(eng, iftr, 1);
    const double second = FeatureSegmentLength(eng, iftr, 2);
    const double turn = TurnAtVertex(eng, iftr, 2);
    StreetShapeCode code = None;
    if (words < first - symbol && IsShortHook(second, first, turn)) code = HookAtEnd;
    if (words < second - symbol && IsShortHook(first, second, turn)) code = HookAtStart;
    if (code == None) return std::nullopt;
    return CutAt(code, {2});
  }
  if (numVertices == 4) {
    const double middle = FeatureSegmentLength(eng, iftr, 2);
    if (words >= middle - symbol) return std::nullopt;
    const bool atStart = IsShortHook(FeatureSegmentLength(eng, iftr, 1), middle, TurnAtVertex(eng, iftr, 2));
    const bool atEnd = IsShortHook(FeatureSegmentLength(eng, iftr, 3), middle, TurnAtVertex(eng, iftr, 3));
    if (atStart && atEnd) return CutAt(HooksAtBothEnds, {2, 3});
    if (atStart) return CutAt(FourPointHookAtStart, {2});
    if (atEnd) return CutAt(FourPointHookAtEnd, {3});
  }
  return std::nullopt;
}

}  // namespace pondra

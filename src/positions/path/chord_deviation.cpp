/*
 * Finds the vertex farthest from the chord on each of its sides and expresses both distances
 * relative to the size of the label. Only vertices count, and the first one beyond an end of the
 * chord settles the result.
 */
#include "positions/path/chord_deviation.h"

#include <algorithm>

#include "engine/paths/chord_cursor.h"
#include "engine/records/current_label_state.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_store.h"
#include "geometry/straight_line.h"
#include "support/percent.h"
#include "text/measure/dimension_tables.h"

namespace pondra {
namespace {

constexpr double c_bulgeScale = 200.0;
constexpr Bulge c_beyondChord{100.0, 100.0};

constexpr int c_sideAbove = 0;
constexpr int c_sideLeft = 1;

Bulge BulgeOfDistance(const Eng& eng, int ilab, double distance) {
  const double margin = eng.currentLabel().g_labelBuffer;
  // With a height of 8 and a margin of 1, a distance of 2.5 is 2.5 / 5 * 200 = 100.
  const auto relativeTo = [&](double size) { return QuotientOrZero(distance, 0.5 * size + margin) * c_bulgeScale; };
  return {relativeTo(LabelDim(eng, ilab, DimX::TextWidth)), relativeTo(GetLabelDimY1(eng, ilab))};
}

}  // namespace

ChordDeviation MeasureChordDeviation(const Eng& eng, int ilab, int side) {
  const PathPlace& start = eng.chordCursor().g_chordStart;
  const PathPlace& end = eng.chordCursor().g_chordEnd;
  const SlopeLine line = LineThroughPoints(start.point, end.point);
  // If the ends coincide, their difference would make every product below 0, so a rightward
  // direction takes its place.
  const Point2D direction = start.point == end.point ? Point2D{1.0, 0.0} : end.point - start.point;
  const bool labelOnLeft = side == c_sideAbove ? direction.x >= 0.0 : side == c_sideLeft;

  const int iftr = LabelFeatureIndex(eng, ilab);
  // Vertex `end.segment` is the last before the chord's end. From segment 3 to segment 5 these are
  // vertices 4 and 5; within one segment there are none, and both sides stay 0.
  const int lastVertex = std::min(end.segment, FeaturePointCount(eng, iftr));
  double onLabelSide = 0.0;
  double onOtherSide = 0.0;
  for (int vertex = start.segment + 1; vertex <= lastVertex; ++vertex) {
    const Point2D point = FeatureVertex(eng, iftr, vertex);
    if (Dot(point - start.point, direction) < 0.0 || Dot(point - end.point, direction) > 0.0) {
      return {c_beyondChord, c_beyondChord};
    }
    // A vertex on the chord counts as right, which does no harm as its distance is 0.
    const bool onLeft = Cross(direction, point - start.point) > 0.0;
    double& farthest = onLeft == labelOnLeft ? onLabelSide : onOtherSide;
    farthest = std::max(farthest, DistanceToSlopeLine(point, line));
  }
  return {BulgeOfDistance(eng, ilab, onLabelSide), BulgeOfDistance(eng, ilab, onOtherSide)};
}

}  // namespace pondra

/*
 * Saves, turns, measures and restores a feature's geometry, mainly to find the turn that lays an
 * area lengthwise in its smallest box. A caller pushes the geometry first, since `RotateFeature`
 * does nothing without a saved one, and later pops it or turns it back. The turns share
 * `m_rotationPivot` in the store, which `FeatureExtremeVertices` sets on request, so successive
 * angles simply add up. Apart from each feature's own stack, the store holds a single flat copy of
 * vertices for `SaveFeatureCoords` and `RestoreFeatureCoords`.
 */
#include "engine/store/features/feature_rotation.h"

#include <algorithm>
#include <cmath>

#include "engine/run/map_extent.h"
#include "engine/run/quality_settings.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_store.h"
#include "geometry/angle.h"
#include "model/features/area/prepared_areas.h"
#include "model/features/feature_tables.h"
#include "support/numeric.h"

namespace pondra {
namespace {

constexpr int c_maxSavedVertices = 10000;
constexpr int c_minRingVertices = 4;
constexpr double c_perMille = 1000.0;
constexpr double c_firstSearchAngle = -45.0;

/// The number, from 1, of the vertex at which `found` points into `coordinates`.
int VertexNumber(std::span<const double> coordinates, std::span<const double>::iterator found) {
  return static_cast<int>(found - coordinates.begin()) + 1;
}

/// Tries turns over a right angle from -45 degrees, and leaves the area at the one that gives it the smallest box; at
/// `fallback` when none is better than the area as it lies.
double TurnToSmallestBox(Eng& eng, int iftr, double fallback) {
  const double step = eng.quality().rqlt_ext;
  // A step of 5 gives 18 trials, from -45 to 40. Going on to 45 would add nothing, as a quarter
  // turn from -45 only swaps the box's width and height. A step of 0 or less gives no trials.
  const int numTrials = step > 0.0 ? TruncateToInt(c_quarterTurnDegrees / step) : 0;

  // Fixes the pivot once. The trials below pass `Keep`, because a pivot that moved between turns
  // would make the angles no longer add up.
  double bestArea = FeatureExtremeVertices(eng, PivotUpdate::MoveToCentre, iftr).area;
  double bestAngle = fallback;
  double angle = c_firstSearchAngle;
  RotateFeatureAboutPivot(eng, iftr, angle);
  for (int trial = 0; trial < numTrials; ++trial) {
    // Turns are relative to where the area lies now; the first trial is already at -45.
    if (trial > 0) RotateFeatureAboutPivot(eng, iftr, step);
    angle = trial * step + c_firstSearchAngle;
    const double area = FeatureExtremeVertices(eng, PivotUpdate::Keep, iftr).area;
    // Of equally small boxes, the first one tried wins.
    if (area < bestArea) {
      bestArea = area;
      bestAngle = angle;
    }
  }
  // The area still lies at the last angle tried, so only the difference is turned. With a last
  // angle of 40 and a best of -20, that is -60. Without trials it goes from -45 to `fallback`.
  RotateFeatureAboutPivot(eng, iftr, bestAngle - angle);
  return bestAngle;
}

}  // namespace

void PushFeatureGeometry(Eng& eng, int iftr) {
  if (IsFeatureNumber(eng, iftr)) FeatureObject(eng, iftr).PushGeometry();
}

void PopFeatureGeometry(Eng& eng, int iftr) {
  if (IsFeatureNumber(eng, iftr)) FeatureObject(eng, iftr).PopGeometry();
}

// Unlike push and pop, this does not test the number, so it must name an existing feature.
void DiscardSavedFeatureGeometry(Eng& eng, int iftr) { FeatureObject(eng, iftr).DiscardSavedGeometry(); }

void SaveFeatureCoords(Eng& eng, int iftr) {
  const Path& path = FeatureCoordArrays(eng, iftr);
  if (path.count() > c_maxSavedVertices) return;

  // There is one such copy for all features, and the next save replaces it.
  SavedFeatureCoords& saved = eng.featureStore().savedCoords;
  saved.m_savedX.assign(path.x().begin(), path.x().end());
  saved.m_savedY.assign(path.y().begin(), path.y().end());
  saved.m_savedRasterBit = GetFeatureRasterBit(eng, iftr);
}

void RestoreFeatureCoords(Eng& eng, int iftr) {
  const SavedFeatureCoords& saved = eng.featureStore().savedCoords;
  const CoordArrays vertices{saved.m_savedX, saved.m_savedY};
  Path& path = FeatureObject(eng, iftr).geometry();
  // The vertices are overwritten in place, which needs equal counts.
  if (path.count() != vertices.Size()) return;

  for (int index = 0; index < path.count(); ++index) path.SetVertex(index, vertices[index]);
  SetFeatureRasterBit(eng, iftr, saved.m_savedRasterBit);
}

void RotateFeature(Eng& eng, int iftr, Point2D pivot, double angle) {
  Feature& feature = FeatureObject(eng, iftr);
  if (!feature.HasSavedGeometry()) return;

  const double sine = std::sin(ToRadians(angle));
  const double cosine = std::cos(ToRadians(angle));
  feature.geometry().Transform({.cosine = cosine, .sine = sine, .origin = pivot});
  // The holes use the same pivot, sine and cosine as the outline, so they keep their place within
  // it.
  for (Polyline& hole : feature.holes()) hole.RotateAbout(pivot, sine, cosine);
}

void RotateFeatureAboutPivot(Eng& eng, int iftr, double angle) {
  if (angle != 0.0) RotateFeature(eng, iftr, eng.featureStore().m_rotationPivot, angle);
}

void UnrotateFeatureAboutPivot(Eng& eng, int iftr, double angle) {
  // Undoes the turn only while `m_rotationPivot` is still the one it was made about.
  RotateFeatureAboutPivot(eng, iftr, -angle);
  eng.preparedAreas().ReleaseSlots();
}

FeatureExtremes FeatureExtremeVertices(Eng& eng, PivotUpdate pivotUpdate, int iftr) {
  const Path& path = FeatureCoordArrays(eng, iftr);
  FeatureExtremes extremes;
  // An empty path leaves the pivot where it was.
  if (path.Empty()) return extremes;

  Envelope box = EnvelopeFromPoint(path.First());
  // A closed triangle just qualifies, its last vertex repeating the first. Below that, the box is
  // the first vertex alone, and so is the centre that the pivot may move to.
  if (path.count() >= c_minRingVertices) {
    box = path.Envelope();
    extremes.leftmost = VertexNumber(path.x(), std::ranges::min_element(path.x()));
    extremes.lowest = VertexNumber(path.y(), std::ranges::min_element(path.y()));
    extremes.rightmost = VertexNumber(path.x(), std::ranges::max_element(path.x()));
    extremes.highest = VertexNumber(path.y(), std::ranges::max_element(path.y()));
  }
  if (pivotUpdate == PivotUpdate::MoveToCentre) eng.featureStore().m_rotationPivot = EnvelopeCentre(box);

  const MapExtent& extent = eng.mapExtent();
  extremes.m_extentArea = {EnvelopeWidth(box), EnvelopeHeight(box)};
  // In an extent of 1000 by 500, a box 100 wide and 50 high gives 100 * 100 = 10000.
  extremes.area = (EnvelopeHeight(box) / extent.height * c_perMille) * (EnvelopeWidth(box) / extent.width * c_perMille);
  return extremes;
}

double FeatureExtremeVerticesDiagonal(Eng& eng, int iftr, bool isCJK, double tolerance) {
  const double uprightTurn = isCJK ? c_quarterTurnDegrees : -c_quarterTurnDegrees;
  // The test runs on the area as it lies, before the search turns it. An area that is already wide
  // falls back to no turn, an upright one to a quarter turn, which keeps the box the same size.
  double angle = TurnToSmallestBox(eng, iftr, IsFeatureWiderThanTall(eng, iftr) ? 0.0 : uprightTurn);

  // Changes the angle and the geometry together, so that the result always states how the area
  // really lies.
  const auto turnBy = [&](double turn) {
    angle += turn;
    RotateFeatureAboutPivot(eng, iftr, turn);
  };
  if (!IsFeatureWiderThanTall(eng, iftr)) turnBy(-c_quarterTurnDegrees);
  // Text along the area must not come out upside down.
  while (angle < -c_quarterTurnDegrees - tolerance) turnBy(c_halfTurnDegrees);
  while (angle >= c_quarterTurnDegrees - tolerance) turnBy(-c_halfTurnDegrees);
  // Half turns leave the box lengthwise and of the same size. With a tolerance of 1, an angle of
  // 90 has become -90, and -135 has become 45.
  return angle;
}

}  // namespace pondra

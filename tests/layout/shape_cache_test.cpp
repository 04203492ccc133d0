/*
 * Checks that label shapes taken from the cache match the ones laid out in full. A build that is
 * given a footprint and a variant may store its shape while the label's work table is set up, and
 * a cached build at another position then moves and turns that shape. Both kinds of build write to
 * the engine's shared corner arrays, so the tests copy these before the next build. The other
 * tests cover the cases in which nothing may be kept: curved parallels, higher variants, a closed
 * table and stretched text.
 */
#include "layout/shape_cache.h"

#include <cmath>
#include <memory>

#include "layout/label_geometry.h"
#include "model/api/callbacks.h"
#include "support/layout_fixture.h"

namespace pondra {
namespace {

/// Parallels that are circles about a pole below the map, so they bend more the nearer they run to it.
class PolarGraticule : public PondraEngine::GraticuleCalculator {
  static constexpr Point2D c_pole{100, -100};

  // The unit vector at right angles to the radius. Straight above the pole, where x is 0, it is
  // (1, 0), so text there reads to the right.
  Point2D GetGraticuleDirection(Point2D point) override {
    const Point2D out = point - c_pole;
    const double radius = std::hypot(out.x, out.y);
    return {out.y / radius, -out.x / radius};
  }
  // Appends 2 * halfCount + 1 points, with the given point in the middle. Neighbours are length
  // apart along the arc, hence the angle length / radius. The angle falls as the step rises, so
  // the line runs the same way as GetGraticuleDirection.
  void GetGraticuleLine(Point2D point, double length, int32_t halfCount, Polyline& line) override {
    const Point2D out = point - c_pole;
    const double radius = std::hypot(out.x, out.y);
    const double start = std::atan2(out.y, out.x);
    for (int step = -halfCount; step <= halfCount; ++step) {
      const double angle = start - step * length / radius;
      line.Append({c_pole.x + radius * std::cos(angle), c_pole.y + radius * std::sin(angle)});
    }
  }
};

using ShapeCacheTest = LayoutFixture;

TEST_F(ShapeCacheTest, AKeptShapeEqualsAFreshLayoutAtAnyPlaceAndAngle) {
  MeasurePointLabel(u"Oslo");
  // Shapes are kept only as long as this guard lives, so it must exist before the first build.
  const LabelWorkTableGuard table(eng, c_label);
  BuildLabelGeometry(eng, c_label, OutlineCase::Placing, AddPosition(c_centre, 30.0f), c_plainFootprint, 1);

  for (const float angle : {30.0f, -75.0f}) {
    const int ipos = AddPosition({220, 40}, angle);
    // Without this check the test would also pass on an empty cache, as the cached build would
    // then simply lay the label out afresh.
    ASSERT_NE(FindCachedShape(eng, c_label, ipos, c_plainFootprint, 1), nullptr);
    BuildLabelGeometryCached(eng, c_label, OutlineCase::Placing, ipos, 1);
    // A copy, because the full build below overwrites the engine's corners.
    const CornerArrays kept = eng.corners();
    // At the angle of the kept shape no bounds are stored with the position; at the turned angle
    // they are.
    EXPECT_EQ(Position(ipos).bounds.IsStored(), angle != 30.0f);

    BuildLabelGeometry(eng, c_label, OutlineCase::Placing, ipos);
    ASSERT_EQ(kept.Count(), eng.corners().Count());
    for (int corner = 1; corner <= kept.Count(); ++corner) {
      EXPECT_THAT(kept.Corner(corner), IsAt(eng.corners().Corner(corner)));
    }
    ExpectSearchBox(kept.g_searchBox);
  }
}

// Text laid along a curved parallel bends as the parallel does where it lies: a copy of its shape at another place is
// not the label laid there.
TEST_F(ShapeCacheTest, KeepsNoShapeOfTextOnACurvedParallel) {
  eng.SetGraticuleCalculator(std::make_unique<PolarGraticule>());
  map.pointClass()->SetGraticuleAlignment(GraticuleAlignment::Curved);
  MeasurePointLabel(u"Northampton");
  const LabelWorkTableGuard table(eng, c_label);
  // The radii are 200 + 100 = 300 and -60 + 100 = 40, so text near the pole bends 7.5 times as
  // sharply.
  const int farFromPole = AddPosition({100, 200});
  const int nearPole = AddPosition({100, -60});
  // Built without the arguments that would keep it, so this reference shape cannot be the one
  // found later.
  BuildLabelGeometry(eng, c_label, OutlineCase::Placing, nearPole);
  const CornerArrays fresh = eng.corners();

  BuildLabelGeometry(eng, c_label, OutlineCase::Placing, farFromPole, c_plainFootprint, 1);
  EXPECT_EQ(FindCachedShape(eng, c_label, nearPole, c_plainFootprint, 1), nullptr);
  // With nothing kept, the cached call has to fall back on a full layout at this place.
  BuildLabelGeometryCached(eng, c_label, OutlineCase::Placing, nearPole, 1);
  ASSERT_EQ(eng.corners().Count(), fresh.Count());
  for (int corner = 1; corner <= fresh.Count(); ++corner) {
    EXPECT_THAT(eng.corners().Corner(corner), IsAt(fresh.Corner(corner)));
  }
}

TEST_F(ShapeCacheTest, KeepsNoHigherVariantAndForgetsEverySlotWhenSetUpAgain) {
  MeasurePointLabel(u"Oslo");
  const int ipos = AddPosition();
  {
    const LabelWorkTableGuard table(eng, c_label);
    // Both variants are built in the same way, but only variant 1 can be found afterwards.
    for (const int variant : {1, 16}) BuildLabelGeometry(eng, c_label, OutlineCase::Scoring, ipos, variant, 24);
    EXPECT_NE(FindCachedShape(eng, c_label, ipos, 1, 24), nullptr);
    EXPECT_EQ(FindCachedShape(eng, c_label, ipos, 16, 24), nullptr);
  }
  EXPECT_EQ(FindCachedShape(eng, c_label, ipos, 1, 24), nullptr);
  // Setting the table up again opens an empty cache; it does not bring back the shape stored under
  // the guard.
  SetupLabelWorkTable(eng, c_label);
  EXPECT_EQ(FindCachedShape(eng, c_label, ipos, 1, 24), nullptr);
}

TEST_F(ShapeCacheTest, StaysClosedForStraightTextSpreadAcrossAnArea) {
  map.areaClass()->SetStretchCharSpacing(true);
  map.areaClass()->SetPlacementCode(PondraEngine::AreaPlacementCode::Horizontal);
  map.AddArea(RingOf({10, 10, 200, 200}), u"Oslo");
  Measure();
  SetupLabelWorkTable(eng, c_label);
  // The work table has been set up, yet the cache stays off for this label as a whole.
  EXPECT_FALSE(eng.shapeCache().m_workTableOn);
}

}  // namespace
}  // namespace pondra

/*
 * Checks that a label shape kept from one layout can stand in for a fresh layout elsewhere, and
 * when nothing is kept. Building a label's geometry while its work table is open fills the cache
 * as a side effect, and later lookups find the shape by label, variant and expansion.
 */
#include "positions/common/layout/shape_cache.h"

#include "positions/common/layout/label_geometry.h"
#include "support/layout_fixture.h"

namespace pondra {
namespace {

using ShapeCacheTest = LayoutFixture;

TEST_F(ShapeCacheTest, AKeptShapeEqualsAFreshLayoutAtAnyPlaceAndAngle) {
  MeasurePointLabel(u"Oslo");
  const LabelWorkTableGuard table(eng, c_label);
  BuildLabelGeometry(eng, c_label, OutlineCase::Placing, AddPosition(c_centre, 30.0f), c_plainFootprint, 1);

  for (const float angle : {30.0f, -75.0f}) {
    const int ipos = AddPosition({220, 40}, angle);
    ASSERT_NE(FindCachedShape(eng, c_label, ipos, c_plainFootprint, 1), nullptr);
    BuildLabelGeometryCached(eng, c_label, OutlineCase::Placing, ipos, 1);
    // A copy, since the fresh layout below overwrites the engine's corners.
    const CornerArrays kept = eng.corners();
    // At the angle of the kept shape the bounds are not stored, but at another angle they are.
    EXPECT_EQ(Position(ipos).bounds.IsStored(), angle != 30.0f);

    BuildLabelGeometry(eng, c_label, OutlineCase::Placing, ipos);
    ASSERT_EQ(kept.Count(), eng.corners().Count());
    for (int corner = 1; corner <= kept.Count(); ++corner) {
      EXPECT_THAT(kept.Corner(corner), IsAt(eng.corners().Corner(corner)));
    }
    ExpectSearchBox(kept.g_searchBox);
  }
}

TEST_F(ShapeCacheTest, KeepsNoHigherVariantAndForgetsEverySlotWhenSetUpAgain) {
  MeasurePointLabel(u"Oslo");
  const int ipos = AddPosition();
  {
    const LabelWorkTableGuard table(eng, c_label);
    for (const int variant : {1, 16}) BuildLabelGeometry(eng, c_label, OutlineCase::Scoring, ipos, variant, 24);
    EXPECT_NE(FindCachedShape(eng, c_label, ipos, 1, 24), nullptr);
    EXPECT_EQ(FindCachedShape(eng, c_label, ipos, 16, 24), nullptr);
  }
  EXPECT_EQ(FindCachedShape(eng, c_label, ipos, 1, 24), nullptr);
  // The lookup above fails once the guard is gone. Opening the table again shows that the slots
  // were emptied too, and not merely out of reach.
  SetupLabelWorkTable(eng, c_label);
  EXPECT_EQ(FindCachedShape(eng, c_label, ipos, 1, 24), nullptr);
}

TEST_F(ShapeCacheTest, StaysClosedForStraightTextSpreadAcrossAnArea) {
  map.areaClass()->SetStretchCharSpacing(true);
  map.areaClass()->SetPlacementCode(PondraEngine::AreaPlacementCode::Horizontal);
  map.AddArea(RingOf({10, 10, 200, 200}), u"Oslo");
  Measure();
  SetupLabelWorkTable(eng, c_label);
  EXPECT_FALSE(eng.shapeCache().m_workTableOn);
}

}  // namespace
}  // namespace pondra

/*
 * Checks the clearance between a label's box and the vertices of an area, setting the corners and
 * cut-offs in the engine before each call of ClearanceToFeature.
 */
#include "positions/area/outside/area_point_filters.h"

#include <cmath>

#include "engine/store/label_store.h"
#include "layout/measures/distance_cutoffs.h"
#include "support/layout_fixture.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

class AreaPointFilters : public LayoutFixture {};

TEST_F(AreaPointFilters, ClearanceIsTheNearestVertexUntilOneIsNearEnough) {
  map.AddPoint({400, 400}, u"Oslo");
  map.AddArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, u"Pond");
  map.RunThrough(ProcessNumber::RasteriseFeatures);
  // The calls below address the label as c_label, so Oslo, added first, must have that number.
  ASSERT_EQ(map.LabelNumber(u"Oslo"), c_label);
  SelectCurrentLabel(eng, c_label);
  const int area = LabelFeatureIndex(eng, map.LabelNumber(u"Pond"));
  const int ipos = AddPosition();

  struct Case {
    Envelope label;
    double clearance;
    double cutoff;
    double expected;
  };
  // From the box (20, 5) to (30, 15) the pond's vertices lie about 20.6, 11.2, 10 and 20 away in
  // ring order. Without a cut-off the least, 10, is the answer; with 12 the walk stops at 11.2 and
  // never gets to the 10.
  const Case cases[] = {
      {{100, 100, 110, 110}, 5.0, 0.0, 6.0},                 // out of reach: one more than the clearance
      {{20, 5, 30, 15}, 15.0, 0.0, 10.0},                    // every vertex measured
      {{20, 5, 30, 15}, 15.0, 12.0, std::hypot(10.0, 5.0)},  // the walk ends at the first one within the cut-off
  };
  for (const Case& test : cases) {
    eng.corners().Resize(Quad::c_numCorners);
    eng.corners().SetCellAt(0, QuadFromEnvelope(test.label));
    eng.corners().g_searchBox = test.label;
    eng.distanceCutoffs() = {.m_distCutoff = test.cutoff, .g_obstacleClearance = test.clearance};
    EXPECT_NEAR(ClearanceToFeature(eng, c_label, area, ipos), test.expected, 1e-9) << test.cutoff;
  }
}

}  // namespace
}  // namespace pondra

/*
 * Checks whether a ladder label already written to the raster is still clear of the ones written
 * after it. Each label is given a position and drawn, and the raster cells around it are kept as
 * the area to test.
 */
#include "placement/contour/ladder/ladder_positions.h"

#include "raster/labels/label_raster.h"
#include "raster/raster_window.h"
#include "support/ranking_fixture.h"
#include "text/measure/box_extents.h"

namespace pondra {
namespace {

constexpr Point2D c_here{100, 100};
constexpr Point2D c_farAway{400, 400};

class WrittenRungs : public RankingFixture {
 protected:
  void SetUp() override {
    for (const char16_t* name : {u"Oslo", u"Moss", u"Bergen"}) map.AddPoint({50, 50}, name);
    Prepare();
  }

  WrittenRung Write(int ilab, Point2D centre) {
    AddPositionTo(ilab, centre);
    Lab_AddToRaster(eng, ilab, 1, c_plainFootprint);
    return {ilab, WorldToRasterRect(eng, GrowEnvelope(EnvelopeFromPoint(centre), 5.0, 5.0))};
  }
};

TEST_F(WrittenRungs, StayClearUntilALaterOneThatIsStillPlacedComesOverThem) {
  // A braced list is evaluated from left to right, so the labels are written in the order 1, 2, 3.
  std::vector<WrittenRung> written{Write(1, c_here), Write(2, c_here), Write(3, c_farAway)};
  // Label 2 lies on label 1, but only later rungs count, so label 2 itself stays clear.
  EXPECT_FALSE(StaysClearOfLaterRungs(eng, written, 0));
  EXPECT_TRUE(StaysClearOfLaterRungs(eng, written, 1));
  EXPECT_TRUE(StaysClearOfLaterRungs(eng, written, 2));

  // One that has been taken off again covers nothing that is tested.
  SetChosenPosition(eng, 2, 0);
  EXPECT_TRUE(StaysClearOfLaterRungs(eng, written, 0));

  // Without the cells of its test nothing is known.
  written[0].testedCells.reset();
  EXPECT_FALSE(StaysClearOfLaterRungs(eng, written, 0));
}

}  // namespace
}  // namespace pondra

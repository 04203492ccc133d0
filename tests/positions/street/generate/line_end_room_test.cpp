#include "positions/street/generate/line_end_room.h"

#include "engine/records/line_end_state.h"
#include "engine/run/map_extent.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_store.h"
#include "features/connection/connection_records.h"
#include "features/connection/connection_search.h"
#include "raster/features/feature_raster.h"
#include "raster/features/feature_raster_state.h"
#include "support/layout_fixture.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

using enum FeatureEnd;

/// The walk beyond a line end goes in tenths of the font's width unit.
constexpr double c_step = 0.1 * test_font::c_width;

/// A street across the middle of the map, in the raster; the test gives the label's maximum overrun.
class LineEndRoom : public LayoutFixture {
 protected:
  static constexpr Point2D c_start{150, 250};
  static constexpr Point2D c_end{300, 250};

  void Prepare(double maxOverrun) {
    map.streetClass()->SetMaxOverrun(maxOverrun);
    // The streets' ends are found; the other features are drawn. The streets themselves would be taken out.
    map.RunThrough(ProcessNumber::FilterLabels);
    FindConnectionCandidates(eng, PlacementKind::Street, ConnectionMode::EndsOnly);
    eng.featureRaster().m_rasterisationFlag = true;
    for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
      if (FeatureKind(eng, iftr) != PlacementKind::Street) RasteriseFeature(eng, iftr, FeatureRasterMode::Add);
    }
    main = map.LabelNumber(u"Main Street");
  }

  double Along(FeatureEnd end) {
    MeasureLineEndRoom(eng, main, end, StreetPath::ToBeExtracted);
    return Room(end);
  }
  double Beside(FeatureEnd end) {
    MeasureLineEndRoomBeside(eng, main, end, StreetPath::ToBeExtracted);
    return Room(end);
  }
  double Room(FeatureEnd end) const {
    return end == First ? eng.lineEnds().g_lineEndRoom.start : eng.lineEnds().g_lineEndRoom.finish;
  }

  int main = 0;
};

TEST_F(LineEndRoom, IsWholeStepsUpToTheMaximumWhereAllIsFree) {
  map.AddStreet({c_start, c_end}, u"Main Street");
  Prepare(2.5 * c_step);
  EXPECT_NEAR(Along(First), 2 * c_step, 1e-9);
  EXPECT_NEAR(Along(Last), 2 * c_step, 1e-9);
  EXPECT_NEAR(Beside(Last), 2.5 * c_step, 1e-9);
}

TEST_F(LineEndRoom, StopsBeforeAFeatureAndAtTheEdgeOfTheRaster) {
  map.AddStreet({c_start, c_end}, u"Main Street");
  map.AddBarrier({310, 200, 330, 300});
  Prepare(1e300);
  EXPECT_GT(Along(Last), 8.0);
  EXPECT_LT(Room(Last), 10.5);
  EXPECT_GT(Beside(Last), 8.0);
  EXPECT_LT(Room(Last), 10.5);

  // Towards the start nothing stands before the edge of the map.
  EXPECT_GT(Along(First), 148.0);
  EXPECT_LT(Room(First), 151.0);
}

/// A font squeezed to almost no width would walk a trillionth of a cell at a time, for billions of steps; the walk
/// still ends before the feature.
TEST_F(LineEndRoom, TakesStepsFarBelowACellManyAtATime) {
  map.AddStreet({c_start, c_end}, u"Main Street");
  map.AddBarrier({310, 200, 330, 300});
  Prepare(1e300);
  SelectCurrentLabel(eng, main);
  eng.currentLabel().block.widthUnit = 1e-12;
  EXPECT_GT(Along(Last), 8.0);
  EXPECT_LT(Room(Last), 10.5);
}

TEST_F(LineEndRoom, BesideTheLinePassesACrossingStreetOnlyWhenClearBeyondIt) {
  map.AddStreet({c_start, c_end}, u"Main Street");
  map.AddLine({{c_end.x + 3, 100}, {c_end.x + 3, 400}}).SetWeight(100);
  Prepare(30.0);
  EXPECT_NEAR(Beside(Last), 30.0, 1e-9);
  EXPECT_GT(Along(Last), 1.0);
  EXPECT_LT(Room(Last), 3.0);
}

TEST_F(LineEndRoom, BesideTheLineEndsBeforeACrossingStreetThatLeadsIntoAFeature) {
  map.AddStreet({c_start, c_end}, u"Main Street");
  map.AddLine({{c_end.x + 3, 100}, {c_end.x + 3, 400}}).SetWeight(100);
  map.AddBarrier({c_end.x + 6, 200, c_end.x + 40, 300});
  Prepare(30.0);
  EXPECT_LT(Beside(Last), 2.5);
}

TEST_F(LineEndRoom, AlongTheLineIsNoneAtAJunction) {
  map.AddStreet({c_start, c_end}, u"Main Street");
  map.AddStreet({c_end, {300, 400}}, u"Side Street");
  Prepare(5.0);
  EXPECT_EQ(Along(Last), 0.0);
  EXPECT_GT(Along(First), 0.0);
  EXPECT_GT(Beside(Last), 0.0);
}

TEST_F(LineEndRoom, NoneWithoutAnOverrun) {
  map.AddStreet({c_start, c_end}, u"Main Street");
  Prepare(0.0);
  eng.lineEnds().g_lineEndRoom = {1.0, 1.0};
  eng.lineEnds().g_junctionRoom = {1.0, 1.0};
  EXPECT_EQ(Along(First), 0.0);
  EXPECT_EQ(Beside(Last), 0.0);
  MeasureJunctionRoom(eng, main);
  EXPECT_EQ(eng.lineEnds().g_junctionRoom.start, 0.0);
  EXPECT_EQ(eng.lineEnds().g_junctionRoom.finish, 0.0);
}

/// The junction room of a street whose symbol is below the smallest width that a line is given: the difference is
/// the room's measure D.
class JunctionRoom : public LineEndRoom {
 protected:
  static constexpr double c_thinLine = 1e-5;

  void AddMainStreet() {
    map.AddStreet({c_start, c_end}, u"Main Street")
        .SetSymbol(eng.CreateLineSymbol(c_thinLine, PondraEngine::LineSymbolCode::Plain, 0.0, 0));
  }
  double Measure() {
    MeasureJunctionRoom(eng, main);
    return eng.lineEnds().g_junctionRoom.finish;
  }
  double Width() const { return eng.mapExtent().diagonal * 1e-6 - c_thinLine; }
};

TEST_F(JunctionRoom, IsNoneAtAJointWithAnotherLabelledStreet) {
  AddMainStreet();
  map.AddStreet({c_end, {300, 400}}, u"Side Street");
  Prepare(5.0);
  EXPECT_EQ(Measure(), 0.0);
}

TEST_F(JunctionRoom, WhereThreeStreetsMeetTheLabelsOfTheOthersDoNotMatter) {
  AddMainStreet();
  map.AddStreet({c_end, {300, 400}}, u"Side Street");
  map.AddStreet({c_end, {450, 250}}, u"Far Street");
  Prepare(5.0);
  ASSERT_GT(Width(), 0.0);
  EXPECT_NEAR(Measure(), 0.4 * Width(), 1e-12);
  EXPECT_EQ(eng.lineEnds().g_junctionRoom.start, 0.0);
}

}  // namespace
}  // namespace pondra

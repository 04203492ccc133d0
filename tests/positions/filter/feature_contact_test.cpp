#include "positions/filter/feature_contact.h"

#include <limits>
#include <string>
#include <vector>

#include "engine/records/filter_scratch.h"
#include "engine/run/run_state.h"
#include "layout/corner_arrays.h"
#include "layout/label_geometry.h"
#include "model/features/area/prepared_areas.h"
#include "model/features/feature_tables.h"
#include "model/features/point_symbol_outline.h"
#include "positions/filter/own_area.h"
#include "support/layout_fixture.h"

namespace pondra {
namespace {

using PondraEngine::PointShape;

class Contact : public LayoutFixture {
 protected:
  void SetCells(const std::vector<Envelope>& cells) {
    eng.filterScratch().g_edgeSamples = 4;
    eng.corners().Clear();
    for (const Envelope& cell : cells) {
      for (const Point2D corner : QuadFromEnvelope(cell).corners) eng.corners().Append(corner);
    }
    SetSearchBoxFromCorners(eng);
  }
};

TEST_F(Contact, ALineIsTestedAgainstEachCell) {
  map.AddLine({{100, 50}, {100, 150}}, u"Road");
  map.AddArea(RingOf({200, 50, 300, 150}), u"Lake");
  Measure();
  const int road = LabelFeatureIndex(eng, map.LabelNumber(u"Road"));
  const int lake = LabelFeatureIndex(eng, map.LabelNumber(u"Lake"));

  SetCells({{60, 95, 70, 105}, {95, 95, 105, 105}, {130, 95, 140, 105}});
  EXPECT_TRUE(LabelTouchesLineFeature(eng, road));
  SetCells({{60, 95, 90, 105}, {110, 95, 140, 105}});
  EXPECT_FALSE(LabelTouchesLineFeature(eng, road)) << "it passes between two words";
  SetCells({{90, 155, 110, 165}});
  EXPECT_FALSE(LabelTouchesLineFeature(eng, road)) << "it ends short of the label";

  EXPECT_TRUE(BoxTouchesLineFeature(eng, {190, 90, 210, 110}, lake)) << "an outline without width";
  EXPECT_FALSE(BoxTouchesLineFeature(eng, {170, 90, 190, 110}, lake));
}

TEST_F(Contact, ASymbolIsTestedByItsShape) {
  constexpr Point2D c_symbol{200, 200};
  const PointShape shapes[] = {PointShape::Rectangle, PointShape::Circle, PointShape::Diamond, PointShape::Cross};
  for (const PointShape shape : shapes)
    map.AddPoint(c_symbol, u"Moss").SetSymbol(eng.CreatePointSymbol(shape, 90, 90, 0));
  Measure();
  eng.filterScratch().g_edgeSamples = 4;

  ASSERT_EQ(FeatureCount(eng), std::ssize(shapes));
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    const SymbolPose symbol = BuildPointSymbolOutline(eng, 0, iftr);
    SCOPED_TRACE(static_cast<int>(symbol.shape));
    const auto touchesAt = [&](Point2D shift) {
      const int ipos = AddPosition(c_symbol + shift);
      BuildLabelGeometry(eng, c_label, OutlineCase::CharacterBoxes, ipos);
      return LabelTouchesPointSymbol(eng, c_label, ipos, iftr, symbol);
    };
    EXPECT_TRUE(touchesAt({0, 0}));
    EXPECT_TRUE(touchesAt({50, 0}));
    EXPECT_FALSE(touchesAt({80, 0}));
    EXPECT_EQ(touchesAt({54, 47}), symbol.shape == PointShape::Rectangle) << "in the corner";
  }
}

TEST_F(Contact, ALabelLiesInsideOrOutsideItsOwnArea) {
  const TestMap::Points lShape{{100, 100}, {300, 100}, {300, 200}, {200, 200}, {200, 300}, {100, 300}};
  map.AddArea(lShape, u"Lake", {RingOf({120, 120, 160, 160})});
  Measure();

  const struct {
    Envelope cell;
    bool inside, outside, overlaps;
  } cases[] = {{{210, 140, 250, 150}, true, false, true},  {{220, 240, 260, 250}, false, true, false},
               {{180, 240, 240, 250}, false, false, true}, {{130, 130, 150, 140}, false, true, false},
               {{400, 400, 440, 410}, false, true, false}, {{50, 50, 330, 330}, false, false, true}};
  for (const auto& [cell, inside, outside, overlaps] : cases) {
    SCOPED_TRACE(cell.xmin);
    SetCells({cell});
    EXPECT_EQ(IsLabelInsideOwnArea(eng, c_label), inside);
    EXPECT_EQ(IsLabelOutsideOwnArea(eng, c_label), outside);
    EXPECT_EQ(TestLabelOverlapsArea(eng, 1), overlaps);
  }

  // A long label is inside only with all its cells, and overlaps with any: one far off does not hide another.
  SetCells({{400, 400, 440, 410}, {210, 140, 250, 150}});
  EXPECT_FALSE(IsLabelInsideOwnArea(eng, c_label));
  EXPECT_TRUE(TestLabelOverlapsArea(eng, 1));
  SetCells({{210, 140, 250, 150}, {220, 110, 260, 120}, {170, 210, 190, 290}});
  EXPECT_TRUE(IsLabelInsideOwnArea(eng, c_label));
  SetCells({{400, 400, 440, 410}, {290, 190, 310, 210}});
  EXPECT_TRUE(TestLabelOverlapsArea(eng, 1));
  // Outside only with all its cells: one far off the area's box is passed over, and the next still counts.
  SetCells({{400, 400, 440, 410}, {180, 240, 240, 250}});
  EXPECT_FALSE(IsLabelOutsideOwnArea(eng, c_label));
  SetCells({{400, 400, 440, 410}, {220, 240, 260, 250}, {-50, 130, -10, 140}});
  EXPECT_TRUE(IsLabelOutsideOwnArea(eng, c_label));

  const int ipos = AddPosition();
  SetCells({{110, 110, 130, 130}});
  EXPECT_TRUE(LabelCoversPolylineVertex(eng, c_label, ipos, FeatureObject(eng, 1).holes()));
  SetCells({{110, 130, 130, 150}});
  EXPECT_FALSE(LabelCoversPolylineVertex(eng, c_label, ipos, FeatureObject(eng, 1).holes()));
}

TEST_F(Contact, ASliverOfAnAreaIsSampledInBoundedTime) {
  map.AddArea(RingOf({100, 100, 300, 110}), u"Canal");
  Measure();
  for (const double height : {1e-9, 0.0}) {
    FeatureObject(eng, 1).SetGeometry(Path::FromPointVector(RingOf({100, 100, 300, 100 + height}), Closure::Closed));
    SetCells({{150, 99.3, 190, 109}});
    EXPECT_TRUE(IsLabelOutsideOwnArea(eng, c_label));
  }
}

TEST_F(Contact, ALongLabelIsClearOfItsAreaWhereEachCellIs) {
  map.AddArea(RingOf({100, 100, 300, 110}), u"Pond");
  Measure();
  // Forty cells in a row: two whole runs of sixteen and a short one.
  std::vector<Envelope> row;
  for (int cell = 0; cell < 40; ++cell) row.push_back({10.0 * cell, 0, 10.0 * cell + 10, 10});
  const struct {
    const char* where;
    Envelope area;
    bool clear;
  } cases[] = {{"far off", {500, 500, 520, 520}, true},
               {"across two cells of the second run", {255, 5, 265, 30}, false},
               {"under one cell, clear of its edges and centre", {251, 1, 253, 3}, false},
               {"under the last cell", {392, 2, 398, 8}, false},
               {"beyond the end", {405, 0, 415, 10}, true},
               {"above the row", {100, 12, 300, 20}, true}};
  // A plain run tests every cell, and must tell the same.
  for (const bool plain : {false, true}) {
    eng.runState().m_plain = plain;
    for (const auto& [where, area, clear] : cases) {
      SCOPED_TRACE(std::string(where) + (plain ? ", plain" : ""));
      FeatureObject(eng, 1).SetGeometry(Path::FromPointVector(RingOf(area), Closure::Closed));
      SetCells(row);
      EXPECT_EQ(IsLabelOutsideOwnArea(eng, c_label) && !LabelCoversAreaVertex(eng, 1), clear);
      EXPECT_EQ(IsLabelClearOfOwnArea(eng, c_label), clear);
      // Here the label overlaps the area wherever it is not clear of it, by a sample of an edge or a covered vertex.
      EXPECT_EQ(TestLabelOverlapsArea(eng, 1), !clear);
    }
  }
  eng.runState().m_plain = false;

  // A cell that is not a number leaves its run to the cell by cell tests, which find it clear.
  FeatureObject(eng, 1).SetGeometry(Path::FromPointVector(RingOf({251, 1, 253, 3}), Closure::Closed));
  row[3].xmax = std::numeric_limits<double>::quiet_NaN();
  SetCells(row);
  EXPECT_EQ(IsLabelClearOfOwnArea(eng, c_label), IsLabelOutsideOwnArea(eng, c_label) && !LabelCoversAreaVertex(eng, 1));
  EXPECT_FALSE(IsLabelClearOfOwnArea(eng, c_label));
  EXPECT_TRUE(TestLabelOverlapsArea(eng, 1));
}

TEST_F(Contact, ALabelIsTestedWhereItsShiftsWouldTakeIt) {
  // A U whose notch, from 100 to 200 across and above 100, lies outside the area but within its box.
  map.AddArea({{0, 0}, {300, 0}, {300, 300}, {200, 300}, {200, 100}, {100, 100}, {100, 300}, {0, 300}}, u"Bay");
  Measure();
  PrepareAreaFeatureSlot(eng, 1, 0);
  // Twenty cells of 4 by 10 in a row, from 0 to 80 across and 0 to 10 up.
  std::vector<Envelope> row;
  for (int cell = 0; cell < 20; ++cell) row.push_back({4.0 * cell, 0, 4.0 * cell + 4, 10});
  const struct {
    const char* where;
    std::vector<Point2D> shifts;
    bool clear;
  } cases[] = {{"in the notch", {{110, 150}}, true},
               {"in the notch after moves out and back", {{500, 500}, {-390, -350}, {0.25, 0}}, true},
               {"across the notch's right side", {{130, 150}}, false},
               {"on the floor of the notch", {{110, 95}}, false},
               {"inside the arm", {{210, 150}}, false},
               {"above the area", {{110, 310}}, true},
               {"left where it is, inside", {}, false}};
  for (const auto& [where, shifts, clear] : cases) {
    SCOPED_TRACE(where);
    SetCells(row);
    ShiftedOwnAreaTest test(eng, c_label);
    for (const Point2D shift : shifts) test.Shift(shift);
    EXPECT_EQ(test.IsClear(), clear);
    // A plain run moves the whole label and tests every cell, and must tell the same.
    eng.runState().m_plain = true;
    EXPECT_EQ(test.IsClear(), clear);
    eng.runState().m_plain = false;
    // As the label moved there is found.
    CornerArrays& corners = eng.corners();
    for (const Point2D shift : shifts) {
      for (double& x : corners.g_xprm) x += shift.x;
      for (double& y : corners.g_yprm) y += shift.y;
      corners.g_searchBox = {corners.g_searchBox.xmin + shift.x, corners.g_searchBox.ymin + shift.y,
                             corners.g_searchBox.xmax + shift.x, corners.g_searchBox.ymax + shift.y};
    }
    EXPECT_EQ(IsLabelClearOfOwnArea(eng, c_label), clear);
  }
}

}  // namespace
}  // namespace pondra

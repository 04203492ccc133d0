/*
 * Checks the grid lookup for points under a label against a plain loop over all the points. A
 * label is given trial positions along a slanting line across a field of points, and the loop's
 * answer is noted for each. The lookup then answers for the same positions twice, in ordinary and
 * in plain mode, which divide the map differently. Both runs must agree with the loop, so the size
 * of the cells can't change an answer.
 */
#include "positions/point/point_feature_grid.h"

#include <vector>

#include "engine/run/run_state.h"
#include "layout/corner_arrays.h"
#include "layout/label_geometry.h"
#include "layout/label_work_record.h"
#include "support/layout_fixture.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

TEST(PointFeatureGrid, AnswersAlikeAtEverySizeOfTheGrid) {
  // 2025 weighted points, 11 apart: an ordinary run grids them 15 to a side, about 8 points a cell, and a plain one 10
  // to a side. Every position of a label moved across the map answers whether another point stands in its bounds.
  TestMap map;
  // The label's own point is kept out of the list of others, so the loop doesn't count it as
  // covered.
  map.AddPoint({100, 100}, u"Oslo");
  std::vector<Point2D> others;
  for (int column = 0; column < 45; ++column) {
    for (int row = 0; row < 45; ++row) others.push_back({5.5 + 11 * column, 5.5 + 11 * row});
  }
  for (const Point2D point : others) map.AddPoint(point).SetWeight(1);
  Eng& eng = map.RunThrough(ProcessNumber::RasteriseFeatures);
  constexpr int c_label = 1;
  SelectCurrentLabel(eng, c_label);
  LoadLabelWorkRecord(eng, c_label, OutlineCase::CharacterBoxes);
  const int iftr = LabelFeatureIndex(eng, c_label);

  // Emptying the grid makes the lookup set it up anew for the mode just chosen. Without that, the
  // second run would find the first run's grid, and the divisions read at the end would tell
  // nothing about its own mode.
  const auto answers = [&](bool plain) {
    eng.runState().m_plain = plain;
    eng.pointFeatureGrid() = {};
    std::vector<bool> clear;
    for (int ipos = 1; ipos <= LabelPositionCount(eng, c_label); ++ipos) {
      clear.push_back(IsPositionClearOfPointFeatures(eng, c_label, iftr, ipos));
    }
    return std::pair{clear, eng.pointFeatureGrid().divisions};
  };
  std::vector<bool> expected;
  // 70 positions, from x = 3 to x = 486. Each step moves the label by 7 across and 2.59 up,
  // against a spacing of 11, so it drifts through the rows and meets both gaps and points.
  for (double x = 3.0; x < 490.0; x += 7.0) {
    TrialPosition& position = LabelObject(eng, c_label).AddTrialPosition();
    position.cnt = {x, 0.37 * x + 60.0};
    // Positions count from 1, so the count just after adding is the new position's number.
    const int ipos = LabelPositionCount(eng, c_label);
    // The bounds are stored from the geometry built here, so the centre has to be set before and
    // the bounds read after.
    BuildLabelGeometry(eng, c_label, OutlineCase::Placing, ipos);
    StorePositionBounds(eng, c_label, ipos);
    const Envelope bounds = position.bounds.ToEnvelope();
    bool holds = false;
    for (const Point2D point : others) holds |= EnvelopeContainsPoint(bounds, point);
    expected.push_back(!holds);
  }
  // With both answers present, a lookup that gives the same answer everywhere can't pass.
  ASSERT_THAT(expected, testing::Contains(true));
  ASSERT_THAT(expected, testing::Contains(false));
  const auto [fast, fastDivisions] = answers(false);
  const auto [plain, plainDivisions] = answers(true);
  EXPECT_EQ(fastDivisions, 15);
  EXPECT_EQ(plainDivisions, 10);
  EXPECT_EQ(fast, expected);
  EXPECT_EQ(plain, expected);
}

}  // namespace
}  // namespace pondra

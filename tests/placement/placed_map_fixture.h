#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "engine/labels/label_status.h"
#include "engine/store/chosen_position.h"
#include "engine/store/position_accessors.h"
#include "layout/label_geometry.h"
#include "raster/labels/label_raster.h"
#include "support/test_map.h"

namespace pondra {

/// A test map whose labels get trial positions by hand, so that the best choice among them is plain.
class PlacedMapFixture : public testing::Test {
 protected:
  /// Three spots that are far from one another, and from the features.
  static constexpr Point2D c_west{100, 400};
  static constexpr Point2D c_middle{250, 400};
  static constexpr Point2D c_east{400, 400};

  /// Gives the label horizontal positions at `centres`, each a little worse than the one before, and chooses the first.
  int SetPositions(std::u16string_view text, std::initializer_list<Point2D> centres) {
    const int ilab = map.LabelNumber(text);
    RawLabel& label = LabelObject(eng, ilab);
    label.ClearTrialPositions();
    for (const Point2D centre : centres) {
      TrialPosition& position = AppendLabelTrialPosition(label);
      position.cnt = centre;
      position.justId = c_justifyCentre;
      position.geomRank = 0;
      position.geomScore = label.PositionCount();
      BuildLabelGeometry(eng, ilab, OutlineCase::Placing, label.PositionCount());  // For its bounds.
    }
    SetChosenPosition(eng, ilab, 1);
    CountLowRankPositions(eng, ilab);
    return ilab;
  }

  Point2D ChosenCentre(int ilab) const { return PositionAt(eng, ilab, ChosenPosition(eng, ilab)).cnt; }

  /// Every active label is in the label raster once, at its chosen position, and nothing else is. Empties the raster.
  void ExpectRasterHoldsActiveLabels() {
    for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
      EXPECT_EQ(LabelObject(eng, ilab).flags.rasterCount, IsLabelActive(eng, ilab) ? 1 : 0) << "label " << ilab;
    }
    RemoveAllLabelsFromRaster(eng, GetLabelRasterGeometryMode(eng));
    int cellsLeft = 0;
    for (int row = 0; row <= TestMap::c_defaultBounds.ymax; ++row) {
      for (int column = 0; column <= TestMap::c_defaultBounds.xmax; ++column) {
        cellsLeft += LabelRasterCellInWindow(eng, column, row) != 0;
      }
    }
    EXPECT_EQ(cellsLeft, 0);
  }

  TestMap map;
  Eng& eng = map.eng();
};

}  // namespace pondra

#pragma once

#include <gmock/gmock.h>

#include <string_view>

#include "engine/records/corner_state.h"
#include "engine/store/position_accessors.h"
#include "model/features/feature.h"
#include "support/point_matchers.h"
#include "support/test_map.h"

namespace pondra {

/// A test map with one measured label, whose trial positions the test makes by hand.
class LayoutFixture : public testing::Test {
 protected:
  static constexpr int c_label = 1;
  static constexpr Point2D c_centre{100, 100};

  void Measure() { map.RunThrough(ProcessNumber::LabelDimensions); }

  void MeasurePointLabel(std::u16string_view text) {
    map.AddPoint({50, 50}, text);
    Measure();
  }

  /// Gives the label's feature exactly these vertices. Loading may have turned a line round.
  void SetLabelGeometry(const TestMap::Points& points) {
    LabelObject(eng, c_label).GetFeature()->SetGeometry(PathThrough(points));
  }

  /// Appends a position of one line and returns its number.
  int AddPosition(Point2D centre = c_centre, float angle = 0.0f) {
    TrialPosition& position = LabelObject(eng, c_label).AddTrialPosition();
    position.cnt = centre;
    position.angle = angle;
    position.justId = c_justifyCentre;
    return LabelPositionCount(eng, c_label);
  }

  /// The same, broken at every separator.
  int AddSplitPosition(int8_t justId, float angle = 0.0f) {
    const int ipos = AddPosition(c_centre, angle);
    Position(ipos).splId = c_splitInHalves;
    Position(ipos).spl = ~uint64_t{0};
    Position(ipos).justId = justId;
    return ipos;
  }

  TrialPosition& Position(int ipos) { return PositionAt(eng, c_label, ipos); }

  /// The lower left corner of a cell, counted from 1.
  Point2D CellStart(int cell) const { return eng.corners().Corner(4 * cell - 3); }

  void ExpectSearchBox(const Envelope& expected) const {
    EXPECT_THAT(LowerLeft(eng.corners().g_searchBox), IsAt(LowerLeft(expected)));
    EXPECT_THAT(UpperRight(eng.corners().g_searchBox), IsAt(UpperRight(expected)));
  }

  TestMap map;
  Eng& eng = map.eng();
};

}  // namespace pondra

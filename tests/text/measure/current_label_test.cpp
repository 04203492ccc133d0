#include "text/measure/current_label.h"

#include "engine/run/map_extent.h"
#include "text/measure/measured_map.h"

namespace pondra {
namespace {

TEST(LabelFontHeight, IsAMillionthOfTheMapsHeightAlsoInTheExtentOfAFeatureFarLargerThanTheMap) {
  MeasuredMap map;
  // A text 8e-10 high counts as a millionth of the 501 rows of the map, one to each unit from 0 to 500.
  map.areaClass().font().Scale(1e-10);
  map.AddArea({{0, 0}, {1e7, 0}, {1e7, 1e7}, {0, 1e7}}, u"Vast");
  Eng& eng = map.Measure();
  const double least = 501 * 1e-6;
  EXPECT_DOUBLE_EQ(GetLabelFontHeight(eng, 1), least);

  SetExtentToFeatureEnvelope(eng, 1);
  EXPECT_DOUBLE_EQ(GetLabelFontHeight(eng, 1), least);
  ComputeMapExtent(eng);
}

}  // namespace
}  // namespace pondra

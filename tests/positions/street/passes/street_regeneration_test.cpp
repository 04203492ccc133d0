/*
 * Lays the trial positions of one street label afresh at the untested level, on the reading path
 * extracted just before, and checks their number, scores and fixed fields.
 */
#include "positions/street/passes/street_regeneration.h"

#include <cstdlib>

#include "engine/store/position_accessors.h"
#include "features/connection/street_map.h"
#include "layout/path/base_path.h"

namespace pondra {
namespace {

TEST(StreetRegeneration, WithoutTestsLaysOneStraightPositionAtEveryFifthPercent) {
  StreetMap map;
  map.Street({{100, 100}, {300, 100}}, u"Elm");
  Eng& eng = map.Junctions(ConnectionMode::EndsOnly);
  ExtractFeatureSubPath(eng, 1, SubPathForm::ForReading);
  bool recorded = false;
  RegenerateStreetLabelGrid(eng, 1, ReevaluationLevel::Untested, recorded);

  ASSERT_EQ(LabelPositionCount(eng, 1), 21);
  EXPECT_TRUE(recorded);
  for (int ipos = 1; ipos <= 21; ++ipos) {
    const TrialPosition& position = PositionAt(eng, 1, ipos);
    const int percent = 5 * (ipos - 1);
    // Bands of 10 percent either side of the middle; 100 more for text over an end.
    const int band = percent == 50 ? 0 : (std::abs(50 - percent) - 1) / 10 + 1;
    // At 45 and 40 percent the band is 1 and the score 10, at 35 it is 2 and 20, at either end 5
    // and 50. The remainder leaves out the 100 added for text over an end.
    EXPECT_EQ(position.geomScore % 100, 10 * band) << percent;
    if (percent != 0 && percent != 100) {
      EXPECT_LT(position.geomScore, 100) << percent;
    }
    EXPECT_EQ(position.crvId, 0);
    EXPECT_EQ(position.splId, 0);
    EXPECT_EQ(position.zoneId, 3);
    EXPECT_EQ(position.psnId, 9.0f);
    EXPECT_EQ(position.layout->numWords, 1);
  }
}

}  // namespace
}  // namespace pondra

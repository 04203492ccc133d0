/*
 * Checks the mean character width, which MeanCharacterWidth leaves in the work record for the
 * label last asked about, and the distance of a label from its line, for which each case builds
 * and runs a map of its own.
 */
#include "layout/measures/label_measures.h"

#include "engine/records/work_record_state.h"
#include "support/layout_fixture.h"

namespace pondra {
namespace {

using LabelMeasures = LayoutFixture;

TEST_F(LabelMeasures, LeavesSpacesOutOfTheMeanWidth) {
  map.AddPoint({50, 50}, u"   ");
  MeasurePointLabel(u"A  B\tcd ");
  const int words = map.LabelNumber(u"A  B\tcd ");
  const int blank = map.LabelNumber(u"   ");

  MeanCharacterWidth(eng, words);
  EXPECT_DOUBLE_EQ(eng.workRecord().m_meanCharWidth, 6.0 * 0.95);
  // A text of nothing but spaces still gets a mean above zero, 2.85 against 5.7 for the letters.
  MeanCharacterWidth(eng, blank);
  EXPECT_DOUBLE_EQ(eng.workRecord().m_meanCharWidth, 3.0 * 0.95);
}

TEST(LabelLineOffset, DependsOnHowTheTextComparesWithTheLineAndItsCasing) {
  struct Case {
    bool street;
    double width, casing, distance;
  };
  // A wider line need not push the label further: width 10 with a casing of 2 gives 10, while
  // width 6 without casing gives 12. The first element names Case so that the type of the list can
  // be deduced.
  for (const Case& test : {Case{false, 6, 0, 12}, {false, 20, 2, 18}, {false, 10, 2, 10}, {true, 6, 0, 7 + 3}}) {
    TestMap map;
    LineClass& labels = test.street ? map.streetClass() : map.lineClass();
    labels->SetPlacementCode(LinePlacementCode::CurvedBeside);
    labels->SetOffset({.offset = 3.0});
    map.AddLine({{10, 100}, {400, 100}}, u"Main", labels)
        .SetSymbol(map.eng().CreateLineSymbol(test.width, PondraEngine::LineSymbolCode::Cased, test.casing, 0));
    Eng& eng = map.RunThrough(ProcessNumber::LabelDimensions);
    EXPECT_DOUBLE_EQ(LabelLineOffsetDistance(eng, 0, 1, LabelFeatureIndex(eng, 1)), test.distance) << test.width;
  }
}

}  // namespace
}  // namespace pondra

#include "layout/path/street_layout.h"

#include "engine/paths/working_paths.h"
#include "engine/records/laid_words.h"
#include "engine/records/layout_state.h"
#include "engine/store/features/feature_parameters.h"
#include "support/layout_fixture.h"

namespace pondra {
namespace {

constexpr double c_char = test_font::c_width;

/// "Elm Way" on a straight street from (100, 100) to (300, 100).
class StreetLayout : public LayoutFixture {
 protected:
  void SetUp() override {
    map.AddStreet({{100, 100}, {300, 100}}, u"Elm Way");
    Measure();
    SetLabelGeometry({{100, 100}, {300, 100}});
  }

  int AddWords(double first, double second) {
    const int ipos = AddPosition();
    TrialPositionTextLayout& layout = Position(ipos).layout.Edit();
    layout.numWords = 2;
    layout.dist1.Set(1, first);
    layout.dist1.Set(2, second);
    return ipos;
  }

  double CellX(int cell) const { return CellStart(cell).x; }
};

TEST_F(StreetLayout, EachWordStartsAtItsDistanceAlongTheStreet) {
  const int ipos = AddWords(10, 60);
  BuildStreetLabelGeometry(eng, c_label, ipos);
  ASSERT_FALSE(eng.layout().g_geometryFailed);
  ASSERT_EQ(eng.corners().Count(), 7 * 4);
  for (int cell = 1; cell <= 3; ++cell) EXPECT_NEAR(CellX(cell), 110 + (cell - 1) * c_char, 1e-9) << cell;
  // The second word is laid against the street, and its distance counts from the street's end.
  for (int cell = 5; cell <= 7; ++cell) EXPECT_NEAR(CellX(cell), 240 - (8 - cell) * c_char, 1e-9) << cell;
  EXPECT_EQ(eng.corners().CellAt(12), eng.corners().CellAt(0));  // The blank copies the first cell.
  EXPECT_EQ(eng.laidWords().g_partPathSlot[1], 1);
  EXPECT_EQ(eng.laidWords().g_partPathSlot[2], 2);
}

TEST_F(StreetLayout, ShrunkCellsGiveWayAtTheOuterEndsOfEachWordAsItReads) {
  // Cells shrunk to half their length lose a quarter of a character at the start of a word's first character and at
  // the end of its last, as the word reads, also where it runs against its path ("Way" is laid from its last letter).
  eng.layout().m_placeScale1 = 0.5;
  BuildStreetLabelGeometry(eng, c_label, AddWords(10, 60));
  ASSERT_FALSE(eng.layout().g_geometryFailed);
  const double quarter = c_char / 4;
  const struct {
    int cell;
    double start, end;
  } cases[] = {{1, 110 + quarter, 110 + c_char},
               {2, 110 + c_char, 110 + 2 * c_char},
               {3, 110 + 2 * c_char, 110 + 3 * c_char - quarter},
               {5, 240 - 3 * c_char + quarter, 240 - 2 * c_char},
               {6, 240 - 2 * c_char, 240 - c_char},
               {7, 240 - c_char, 240 - quarter}};
  for (const auto& [cell, start, end] : cases) {
    EXPECT_NEAR(CellX(cell), start, 1e-9) << cell;
    EXPECT_NEAR(eng.corners().Corner(4 * cell - 2).x, end, 1e-9) << cell;
  }
}

TEST_F(StreetLayout, TextBesideTheStreetStandsOnItsParallel) {
  struct Case {
    int alignment;
    double off;
    double line;  // Where the middle of the text's height runs.
  };
  for (const Case& c : {Case{1, 0, 100}, Case{2, 10, 110}, Case{4, 10, 110}}) {
    LabelObject(eng, c_label).alignmentCode = c.alignment;
    const int ipos = AddWords(10, 60);
    Position(ipos).offId = 1;
    Position(ipos).layout.Edit().off = static_cast<float>(c.off);
    BuildStreetLabelGeometry(eng, c_label, ipos);
    ASSERT_FALSE(eng.layout().g_geometryFailed) << c.alignment;
    // The glyphs reach from 2 below the baseline to 8 above it, in text 8 high.
    EXPECT_NEAR(CellStart(1).y, c.line - 6, 1e-9) << c.alignment;
    EXPECT_NEAR(eng.corners().Corner(4).y, c.line + 4, 1e-9) << c.alignment;
    EXPECT_NEAR(CellX(1), 110, 1e-9) << c.alignment;
  }
}

TEST_F(StreetLayout, ForScoringTheCellsOnTheStreetKeepWithinItsWidth) {
  const double half = rprm_rb_ftr_sym_wid(eng, LabelFeatureIndex(eng, c_label)) * 0.5;
  ASSERT_LT(half, 4.0);
  eng.layout().geometryMode = OutlineCase::Scoring;
  BuildStreetLabelGeometry(eng, c_label, AddWords(10, 60));
  for (const int cell : {1, 5}) {
    EXPECT_NEAR(CellStart(cell).y, 100 - half, 1e-9) << cell;
    EXPECT_NEAR(eng.corners().Corner(4 * cell).y, 100 + half, 1e-9) << cell;
  }
}

TEST_F(StreetLayout, AWordThatTheGeneratorLeavesOutTakesTheFirstLaidCell) {
  const int ipos = AddWords(10, 60);
  eng.laidWords().StreetPartSwitches.Set(1, 0);
  BuildStreetLabelGeometry(eng, c_label, ipos);
  ASSERT_FALSE(eng.layout().g_geometryFailed);
  for (int cell = 1; cell <= 4; ++cell) EXPECT_EQ(eng.corners().CellAt(4 * (cell - 1)), eng.corners().CellAt(16));
  EXPECT_NEAR(CellX(5), 240 - 3 * c_char, 1e-9);
}

TEST_F(StreetLayout, AWordThatRunsOffItsPathFailsTheLayout) {
  eng.layout().g_recordGeometryFailure = true;
  BuildStreetLabelGeometry(eng, c_label, AddWords(195, 60));
  EXPECT_TRUE(eng.layout().g_geometryFailed);
  // The position then stands at the middle of its street.
  EXPECT_NEAR(Position(LabelPositionCount(eng, c_label)).cnt.x, 200.0, 1e-9);
}

}  // namespace
}  // namespace pondra

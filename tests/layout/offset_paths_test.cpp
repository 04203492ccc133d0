/*
 * Checks how rows of the length table are padded for free ends and which row each word of a label
 * is given. The first test fills the source rows with values that show which entry was read. The
 * second writes the fields of trial positions directly and compares the rows that
 * ClassifyPositionParts stores for the words.
 */
#include "layout/offset_paths.h"

#include <numeric>

#include "engine/paths/working_path_state.h"
#include "engine/records/laid_words.h"
#include "support/layout_fixture.h"

namespace pondra {
namespace {

using OffsetPaths = LayoutFixture;

TEST_F(OffsetPaths, PaddingSqueezesTheRowsBetweenTheFreeEnds) {
  WorkingPaths& paths = eng.workingPaths();
  paths.slots[c_basePathSlot] = Polyline({{0, 0}, {100, 0}});
  auto& table = paths.OffsetLengthTable;
  // Each entry holds its own index, so a value found in row 7 tells which entry of row 1 it came
  // from.
  std::iota(table[1].begin(), table[1].end(), 0.0);
  table[2].fill(-1.0);
  table[7].fill(9.0);

  // Free ends this short count as none, and the row keeps its old values.
  BuildPaddedLengthRows(eng, 0.009, 7, 8, 0.0);
  EXPECT_EQ(table[7][0], 9.0);
  // Free ends of 60 and 40 on a path of 100 make 200 in all. Of 1000 steps the first 300 and the
  // last 200 are therefore padding, set to 0, and entries 1 to 1000 are squeezed into 300 to 800.
  BuildPaddedLengthRows(eng, 60.0, 7, 8, 40.0);
  EXPECT_THAT((std::array{table[7][299], table[7][300], table[7][550], table[7][800], table[7][801]}),
              testing::ElementsAre(0, 1, 501, 1000, 0));
  EXPECT_THAT((std::array{table[8][299], table[8][300], table[8][801]}), testing::ElementsAre(0, -1, 0));
}

TEST_F(OffsetPaths, EachWordGetsTheRowOfThePathThatCarriesIt) {
  map.AddStreet({{10, 100}, {400, 100}}, u"Old Kent Road");
  Measure();
  struct Case {
    int8_t offId, splId, ovrId;
    float off, freeStart, freeFinish;
    std::array<int, 3> rows;
  };
  // With ovrId 0 the sign of off picks row 1 or row 2 for words off the base row 0, and free ends
  // of 9 change nothing. With ovrId 1 rows 4 to 8 come in.
  for (const Case& test : std::initializer_list<Case>{{0, 0, 0, 0, 0, 0, {0, 0, 0}},
                                                      {1, 0, 0, 5, 9, 9, {1, 1, 1}},
                                                      {2, 0, 1, -5, 9, 0, {4, 4, 4}},
                                                      {1, 1, 1, 5, 0, 9, {5, 5, 6}},
                                                      {0, 1, 0, 5, 0, 0, {1, 1, 0}},
                                                      {0, 1, 0, -5, 0, 0, {0, 0, 2}},
                                                      {0, 3, 1, 5, 9, 9, {7, 0, 8}}}) {
    const int ipos = AddPosition();
    Position(ipos).offId = test.offId;
    Position(ipos).splId = test.splId;
    TrialPositionTextLayout& layout = Position(ipos).layout.Edit();
    layout.numWords = 3;
    layout.ovrId = test.ovrId;
    layout.off = test.off;
    layout.freeStart = test.freeStart;
    layout.freeFinish = test.freeFinish;
    // The value returned is the row of the last word.
    EXPECT_EQ(ClassifyPositionParts(eng, c_label, ipos), test.rows[2]);
    const auto& rows = eng.laidWords().g_wordEndClass;
    EXPECT_EQ((std::array{rows[1], rows[2], rows[3]}), test.rows) << "position " << ipos;
  }
}

}  // namespace
}  // namespace pondra

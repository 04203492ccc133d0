/*
 * Checks reading, writing, comparing and printing of a label's trial positions, plus the raster
 * step that finds where an edge leaves its row. Label 1 and its one position are made before each
 * fixture test, which then changes engine state directly and calls the store function under test.
 * Labels and positions are passed as numbers counted from 1. The printing test builds a position
 * on its own and needs no engine.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "engine/paths/working_path_state.h"
#include "engine/records/current_label_state.h"
#include "engine/records/generation_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/position_dump.h"
#include "engine/store/position_forms.h"
#include "engine/store/store_fixture.h"
#include "layout/words/street_pieces.h"
#include "model/labels/split_candidates.h"
#include "positions/street/street_positions.h"
#include "raster/row_crossing.h"

namespace pondra {
namespace {

using testing::HasSubstr;

/// Label 1, of a point, with one position.
class PositionAccessTest : public StoreFixture {
 protected:
  // Must stay declared before `position`: members are initialised in this order, and label 1 has
  // to be loaded before a position can be added to it.
  const int point = AddPoint(Label(u"Oslo", pointClass));
  TrialPosition& position = AddPosition(1);
};

TEST_F(PositionAccessTest, UnprocessedLabelsAndEmptySlotsHaveNoPositionsToCount) {
  for (const int ilab : {2, 3}) {
    AddPoint(Label(u"Bergen", pointClass));
    AddPosition(ilab);
  }
  // Label 2 keeps its position and is skipped for its status alone, while label 3 is skipped
  // because its list entry is null. That leaves the one position of label 1.
  eng.labelStore().m_labStatus[2][StatusByte::Current] = EDelLabReason::NotProcessed;
  SetLabelListEntry(eng.labelStore().labelList, 3, nullptr);
  EXPECT_EQ(CountAllTrialPositions(eng), 1);
}

TEST_F(PositionAccessTest, AFreeEndCreatesTheLayoutAndDropsTheWorkingPaths) {
  EXPECT_EQ(TrlPsn_FreeStart(eng, 1, 1), 0.0);
  // Reading a free end of a position without a layout gives 0 and must not create the layout as a
  // side effect.
  EXPECT_FALSE(position.layout.Exists());

  // Pretends that the working paths hold label 1, so that dropping them shows as a label of 0
  // after the write.
  eng.workingPaths().workingLabel.label = 1;
  TrlPsn_SetFreeFinish(eng, 1, 1, 2.5);
  EXPECT_EQ(TrlPsn_FreeFinish(eng, 1, 1), 2.5);
  EXPECT_EQ(TrlPsn_FreeFinish(eng, 1, 0), 0.0);
  EXPECT_EQ(eng.workingPaths().workingLabel.label, 0);
}

TEST_F(PositionAccessTest, PartMasksMergeForcedBreaksAndStopAtBit64) {
  using enum SeparatorClass;
  RawLabel& label = LabelObject(eng, 1);
  label.splitIndex = -3;
  label.separatorClasses = {Optional, None, Forced, Optional, None, Optional};
  label.separatorClasses.resize(65, Optional);
  label.separatorClasses.resize(80, Forced);
  // The mask counts optional separators alone, so 0b010 picks the second one, at index 3.
  eng.splitCandidates().m_labelSplits = {{}, {}, {.mask = 0b010, .total = 20}};

  SetPositionPartMasks(eng, 1, 1, 2);
  // Separators of class None take no bit. Index 2 (forced) thus becomes bit 1 and index 3 (picked)
  // bit 2, which gives 0b0110. The forced run from index 65 starts at bit 65 - 2 = 63, the last
  // that fits, and the rest is cut off.
  EXPECT_EQ(position.spl, 0b0110 | uint64_t{1} << 63);
  EXPECT_FALSE(TrlPsn_IsPartUsed(eng, 1, 1, 65));
  EXPECT_EQ(position.splCount, 15);
  EXPECT_EQ(eng.generation().m_partMaskAll, 0b100u);

  TrlPsn_SetIds(eng, 1, 1, {.justification = 0});
  EXPECT_EQ(WorkTableSlotOfPosition(eng, 1, 1), 2 * 3 + 3);
}

TEST_F(PositionAccessTest, TheOffsetComesFromThePositionOrTheRegeneration) {
  CurrentLabelBlock& block = eng.currentLabel().block;
  block.offsetRange = 8.0;
  TrlPsn_SetIds(eng, 1, 1, {.radId = 5, .offId = 1});
  position.stepPct = 25.0f;
  EXPECT_EQ(LoadPositionOffset(eng, 1, 1), 1);
  // 25 percent of the range of 8 is 2.
  EXPECT_DOUBLE_EQ(block.offsetIncrement, 2.0);

  eng.generation().m_positionPercent = 50.0;
  eng.generation().m_regenerationMode = RegenerationMode::Stepped;
  // Label 0 and position 0 name no stored position, so the percentage comes from the generation
  // state: 50 percent of 8 is 4.
  EXPECT_EQ(LoadPositionOffset(eng, 0, 0), 2);
  EXPECT_DOUBLE_EQ(block.offsetIncrement, 4.0);
}

TEST_F(PositionAccessTest, FreeEndsTellPositionsApartOnlyWhenTheyOverrun) {
  // `position` is a reference and is used again below, so adding a second position must not move
  // the first.
  TrialPosition& second = AddPosition(1);
  second.psnId = 30.0f;
  second.layout.Edit().freeStart = 4.0f;
  EXPECT_TRUE(HasEquivalentStreetPosition(eng, 1, 1, 2));
  EXPECT_FALSE(HasEquivalentStreetPosition(eng, 1, 2, 2));

  position.layout.Edit().ovrId = second.layout.Edit().ovrId = 1;
  EXPECT_FALSE(HasEquivalentStreetPosition(eng, 1, 1, 2));
}

TEST_F(PositionAccessTest, AnEdgeLeavesItsRowAtTheBoundaryAhead) {
  eng.rasterWindow().cellHeight = 2.0;
  eng.rasterWindow().cellZeroY = 9.0;  // Row 3 runs from 14 to 16.
  // Upwards, 16 - 14.5 = 1.5 is left, and 1.5 / 0.4 = 3.75 gives 3 whole steps. Downwards, 0.5 /
  // 0.4 = 1.25 gives 1.
  EXPECT_EQ(RasterRowCrossing(eng, 3, 14.5, 0.4), 3);
  EXPECT_EQ(RasterRowCrossing(eng, 3, 14.5, -0.4), 1);
  EXPECT_EQ(RasterRowCrossing(eng, 3, 14.5, 0.0), INT32_MAX);
  // 17 is already past the boundary at 16, and -1 / 1e-30 is far below what 32 bits hold, so the
  // result stops at the lowest value.
  EXPECT_EQ(RasterRowCrossing(eng, 3, 17.0, 1e-30), INT32_MIN);
}

std::string Dump(const TrialPosition& position) {
  std::ostringstream out;
  WriteTrialPosition(out, position);
  return out.str();
}

TEST(WriteTrialPosition, WritesALineForEachSubRecordAndWord) {
  TrialPosition position;
  position.cnt = {1.5, 2};
  // 65 would show up as the letter A if the number were written as a character.
  position.zoneId = 65;
  EXPECT_EQ(Dump(position),
            "cnt\t(1.5,\t 2)\t\trdcFactor\t(100,\t 100)\t\trastScore\t0\texpandedRastScore\t0\tgeomScore\t0\t"
            "geomRank\t0\tpsnId\t0\tzoneId\t65\tradId\t0\tsplId\t0\tjustId\t0\toffId\t0\tcrvId\t0\t"
            "shiftOvlChrsRqd\t0\t\nBounds()\t(0,\t 0,\t -1,\t -1)\t\t\n");

  position.spl = 5;
  position.fitCurve.Edit().dis = {3, 4};
  position.curve.Edit().ARastScore = -7;
  position.layout.Edit().numWords = 2;
  position.layout.Edit().dist3.Set(2, 9.5);
  const std::string dump = Dump(position);
  // Bits are written lowest first and filled up to 64 digits, so 5 gives 101 and then 61 zeros.
  // The dump above, with no parts set, has no such field.
  EXPECT_THAT(dump, HasSubstr("splId\t0\tspl<101" + std::string(61, '0') + ">\tjustId"));
  EXPECT_THAT(dump, HasSubstr("\n-\tdis:<3\t,4>\trad:<0\t,0>\toffCrvGeomScore\t0\t\n-\tRotAngle"));
  EXPECT_THAT(dump, HasSubstr("ARastScore\t-7\tIsCrvStored\t0\t\n-\toff\t"));
  EXPECT_THAT(dump, HasSubstr("\n-\tword\t2\tdist1\t0\tdist2\t0\tdist3\t9.5\tdist4\t0\t\nBounds()"));
}

}  // namespace
}  // namespace pondra

/*
 * Checks trial positions, whose sub-records read as zeros until something creates or writes them,
 * and the list that keeps such positions for an engine. The first tests build positions directly
 * and compare what copying, moving, removing and restoring leave behind. The list tests go through
 * an owner tied to an engine, and the engine's count of used positions has to follow as positions
 * come and go. Records that the list lets go may come back as new positions, so the last test
 * fills some, drops them and looks for leftovers.
 */
#include "model/positions/trial_position.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "engine/eng.h"
#include "engine/run/position_budget.h"
#include "model/positions/position_list.h"
#include "positions/common/part_distances.h"

namespace pondra {
namespace {

using testing::ElementsAre;

TEST(TrialPosition, CreatesASubRecordOnlyWhenItIsWritten) {
  TrialPosition position;
  EXPECT_EQ(position.curve->ARastScore, 0);
  EXPECT_EQ(GetPartDist1(position, 3), 0.0);
  // The two reads above went through sub-records that do not exist yet; neither may have created
  // one.
  EXPECT_FALSE(position.curve.Exists() || position.layout.Exists() || position.bounds.IsStored());
  position.curve.Edit().ARastScore = 1'000'000'000;
  EXPECT_EQ(position.curve->ARastScore, 1'000'000'000);
}

TEST(TrialPosition, KeepsAPartCreatedButNotWrittenAsPresentDefaults) {
  TrialPosition position;
  position.fitCurve.Create();
  EXPECT_TRUE(position.fitCurve.Exists());
  EXPECT_EQ(position.fitCurve->offCrvGeomScore, 0);

  TrialPosition written;
  written.fitCurve.Edit().offCrvGeomScore = 7;
  TrialPosition copy = position;
  EXPECT_TRUE(copy.fitCurve.Exists());
  written = position;  // A written part is overwritten by the defaults of one that was never written.
  EXPECT_TRUE(written.fitCurve.Exists());
  EXPECT_EQ(written.fitCurve->offCrvGeomScore, 0);

  copy.fitCurve.Edit().offCrvGeomScore = 3;
  copy.fitCurve.Create();  // Keeps what was written.
  EXPECT_EQ(copy.fitCurve->offCrvGeomScore, 3);
  EXPECT_EQ(position.fitCurve->offCrvGeomScore, 0);

  TrialPosition moved = std::move(copy);
  EXPECT_EQ(moved.fitCurve->offCrvGeomScore, 3);
  position.fitCurve.Remove();
  EXPECT_FALSE(position.fitCurve.Exists());
}

TEST(TrialPosition, SharesOnlyItsExtraFloatsWithACopy) {
  TrialPosition source;
  SetPartDist1(source, 1, 5);
  source.EditExtra().spacing = 1;
  TrialPosition copy;
  copy.curve.Edit();
  SetPartDist1(copy, 1, 7);  // A part of its own, which the copy overwrites.
  copy = source;
  EXPECT_FALSE(copy.curve.Exists());
  EXPECT_EQ(GetPartDist1(copy, 1), 5);

  SetPartDist1(copy, 1, 6);
  // Part distances were copied, so writing 6 leaves 5 in the source. The extra floats are one
  // record for both positions, so this write shows up in the source as well.
  copy.EditExtra().spacing = 2;
  EXPECT_EQ(GetPartDist1(source, 1), 5);
  EXPECT_EQ(source.Extra().spacing, 2);
}

TEST(TrialPosition, WrapsJustificationNumbers) {
  // Results stay within 1 to 3, in steps of three: 0 becomes 3, -1 becomes 2 and 4 becomes 1.
  EXPECT_THAT((std::array{JustIdOf(-1), JustIdOf(0), JustIdOf(1), JustIdOf(3), JustIdOf(4)}),
              ElementsAre(2, 3, 1, 3, 1));
}

TEST(TrialPosition, RestoresTheDistancesOfItsLaidWords) {
  TrialPosition position;
  position.layout.Edit().numWords = 2;
  SetPartDist1(position, 2, 30);
  SetPartDist2(position, 2, 4);
  EXPECT_TRUE(position.shiftOvlChrsRqd);
  SavePartDist1(position);
  SavePartDist2(position);
  // Part 3 lies beyond the two laid words, so changing it does not count as a change of the saved
  // distances.
  SetPartDist1(position, 3, 99);
  EXPECT_FALSE(PartDist1Changed(position));

  SetPartDist1(position, 2, 35);
  SetPartDist2(position, 2, 1);
  EXPECT_TRUE(PartDist1Changed(position));
  RestorePartDist1(position);
  RestorePartDist2(position);
  // The base distance is the first distance less the second: 30 - 4 = 26 once both are restored.
  // The changed values would give 35 - 1 = 34.
  EXPECT_EQ(GetPartBaseDist(position, 2), 26);
}

TEST(PositionList, KeepsItsOrderAndTheEnginesCount) {
  Eng eng;
  // A reference, so each later check reads the engine's current count.
  const double& used = eng.positionBudget().m_numTrlPsnsUsed;
  {
    TrialPositionOwner list(eng);
    for (int number = 1; number <= 6; ++number) list.AddTrialPosition().geomScore = number;
    list.PopTrialPosition();
    // Positions 1 to 5 are left after the pop. The marks go by index and any value but 0 removes,
    // so 1 and 3 go; 4 and 5 have no mark and stay.
    list.RemoveMarkedPositions(std::vector<uint8_t>{1, 0, 7});
    std::vector<int> numbers;
    for (const TrialPositionHandle& position : list.Positions()) numbers.push_back(position->geomScore);
    EXPECT_THAT(numbers, ElementsAre(2, 4, 5));
    EXPECT_EQ(used, 3);

    list.TrlPsnsBnds = {1, 2, 3, 4};
    list.ClearTrialPositions();
    // Popping an empty list must do nothing, and above all not push the count below 0.
    list.PopTrialPosition();
    EXPECT_EQ(list.TrlPsnsBnds, Envelope{});
    EXPECT_EQ(used, 0);
    // Left in the list on purpose: the owner's destructor has to give this position back to the
    // count.
    list.AddTrialPosition();
  }
  EXPECT_EQ(used, 0);
}

TEST(PositionList, TakesBackTheRecordsItLetsGoAsNewPositions) {
  Eng eng;
  TrialPositionOwner list(eng);
  const auto writeAll = [](TrialPosition& position) {
    position.geomScore = 9;
    position.curve.Edit().ARastScore = 4;
    position.EditExtra().spacing = 2;
  };
  writeAll(list.AddTrialPosition());
  writeAll(list.AddTrialPosition());
  // The saved list shares the two records, so the pop and the clear below must not reset them for
  // reuse.
  const SavedPositions saved = list.SavePositions();
  list.PopTrialPosition();
  list.ClearTrialPositions();
  writeAll(list.AddTrialPosition());
  list.PopTrialPosition();

  // Each new position reads as one never written; the records that the saved list still holds are left alone.
  for (int number = 1; number <= 3; ++number) {
    const TrialPosition& position = list.AddTrialPosition();
    EXPECT_EQ(position.geomScore, 0);
    EXPECT_FALSE(position.curve.Exists());
    EXPECT_EQ(position.Extra().spacing, 0);
  }
  for (const TrialPositionHandle& position : saved.positions) {
    EXPECT_EQ(position->geomScore, 9);
    EXPECT_EQ(position->curve->ARastScore, 4);
  }
}

}  // namespace
}  // namespace pondra

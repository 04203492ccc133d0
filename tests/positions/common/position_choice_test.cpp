/*
 * Checks the search through a label's positions, the match with a partner label's positions, and
 * the saving and putting back of a whole list. Labels and positions are numbered from 1, so 0 as a
 * position means that there is none. The fixture adds two labels and no positions, and each case
 * adds its own before calling.
 */
#include "positions/common/position_choice.h"

#include <gmock/gmock.h>

#include "engine/run/position_budget.h"
#include "engine/store/chosen_position.h"
#include "engine/store/store_fixture.h"

namespace pondra {
namespace {

using testing::FieldsAre;

class PositionChoice : public StoreFixture {
 protected:
  PositionChoice() {
    AddPoint(Label(u"Oslo", pointClass));
    AddPoint(Label(u"Bergen", pointClass));
  }

  void AddScores(std::initializer_list<int32_t> scores) {
    for (const int32_t score : scores) AddPosition(1).geomScore = score;
  }
};

TEST_F(PositionChoice, ALabelWithoutPositionsIsLeftAlone) {
  EXPECT_EQ(MoveLabelToBestPosition(eng, 1, StopMode::AtFirstRank, 3, 1, 0), 0);
  EXPECT_THAT(MinimumPositionScore(eng, 1, 1, 0), FieldsAre(0, 0, 0));
  EXPECT_EQ(ChosenPosition(eng, 1), 0);
}

TEST_F(PositionChoice, TheFirstLeastScoreComesToTheFront) {
  AddScores({5, 3, 0, -1, 0, 3});
  // The -1 in fourth place is passed over, and of the two zeros the earlier one, at 3, is taken.
  EXPECT_THAT(MinimumPositionScoreNoSwap(eng, 1, 1, 6), FieldsAre(0, 3, 5));
  EXPECT_THAT(MinimumPositionScoreNoSwap(eng, 1, 1, 6, 3), FieldsAre(0, 3, 4));

  EXPECT_THAT(MinimumPositionScore(eng, 1, 1, 4), FieldsAre(0, 1, 1));
  // The swap puts the old first position, with its 5, where the best one stood.
  EXPECT_EQ(PositionAt(eng, 1, 3).geomScore, 5);
  EXPECT_EQ(ChosenPosition(eng, 1), 1);
}

TEST_F(PositionChoice, ThePartnersPositionIsFoundByItsOffset) {
  AddPosition(1).psnId = 30;
  EXPECT_EQ(FindPositionByPsnIdOffset(eng, 2, 1, 1, 0), 0);
  for (const float psnId : {20.f, 40.f, 30.f, 40.f}) AddPosition(2).psnId = psnId;
  EXPECT_EQ(FindPositionByPsnIdOffset(eng, 2, 1, 1, 0), 3);
  // The offset is added to label 1's 30: 40 first occurs at 2, while 50 occurs nowhere and gives
  // 0.
  EXPECT_EQ(FindPositionByPsnIdOffset(eng, 2, 1, 1, 10), 2);
  EXPECT_EQ(FindPositionByPsnIdOffset(eng, 2, 1, 1, 20), 0);
}

TEST_F(PositionChoice, ASavedListComesBackWithItsBoundsAndItsShareOfTheBudget) {
  RawLabel& label = LabelObject(eng, 1);
  AddScores({7, 8, 9});
  label.TrlPsnsBnds = {1, 2, 3, 4};
  const SavedPositions saved = label.SavePositions();
  label.ClearTrialPositions();
  AddScores({1});

  SetLabelChosenPosition(eng, 1, saved, 2);
  EXPECT_EQ(label.Position(ChosenPosition(eng, 1)).geomScore, 8);
  EXPECT_EQ(label.TrlPsnsBnds.ymax, 4);
  // The restored three replace the one added meanwhile, so the budget counts 3 and not 4.
  EXPECT_EQ(eng.positionBudget().m_numTrlPsnsUsed, 3);
}

}  // namespace
}  // namespace pondra

#include <functional>

#include "engine/paths/working_path_state.h"
#include "engine/records/laid_words.h"
#include "engine/records/line_end_state.h"
#include "engine/records/street_pass_state.h"
#include "engine/records/street_step_state.h"
#include "engine/records/work_record_state.h"
#include "positions/common/part_distances.h"
#include "positions/street/words/word_layout.h"
#include "support/layout_fixture.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

constexpr double c_tolerance = 1e-9;

/// The first placement of texts of five to eight words. The re-spacing that follows moves only the words between the
/// outer ones of each piece, so those are what the cases check. Every word is 5 wide, with spaces of 2. The label is
/// a line label, whose positions are built as straight text: so the placement is seen apart from the street geometry.
class MultiWordLayoutTest : public LayoutFixture {
 protected:
  static constexpr int c_position = 1;
  static constexpr double c_word = 5.0;
  static constexpr double c_space = 2.0;

  void SetUp() override {
    map.AddLine({{5, 100}, {495, 100}}, u"a b c d e f g h");
    Measure();
    AddPosition();
    SelectCurrentLabel(eng, c_label);
    m_block = Block();
    m_block.widthUnit = 10.0;
    eng.streetSteps().table.SetMaximum(StreetStep::Shift, 10);
    eng.streetPass().g_variantIndex = 1;
  }

  CurrentLabelBlock& Block() { return eng.currentLabel().block; }
  TrialPositionTextLayout& Layout() { return Position(c_position).layout.Edit(); }
  double Dist(int word) { return GetPartDist1(Position(c_position), word); }

  /// `width` stands for all the words with their spaces; the runs of words are as wide as the test says. Building
  /// the position measures the label anew, so each layout sets the measures again.
  void SetWords(int numWords, double width, const std::vector<std::pair<size_t, double>>& runs = {}) {
    m_measures = [=, this] {
      LabelWorkRecord& table = eng.workRecord();
      table.SetWordWidth(2, width);
      table.SetWordWidth(1, width - (numWords - 1) * c_space);
      for (int word = 1; word <= numWords; ++word) table.SetWordWidth(10 + word, c_word);
      for (const auto& [entry, runWidth] : runs) table.SetWordWidth(entry, runWidth);
      Block() = m_block;
    };
    Layout().numWords = static_cast<int16_t>(numWords);
  }

  void SetOverrun(float freeStart, float freeFinish, int32_t startJunction = 0, int32_t endJunction = 0) {
    Layout().ovrId = 3;
    Layout().freeStart = freeStart;
    Layout().freeFinish = freeFinish;
    eng.lineEnds().g_lineStartJunction = startJunction;
    eng.lineEnds().g_lineEndJunction = endJunction;
  }

  void Lay(double pathLength, int32_t shiftStep = 0) {
    eng.streetSteps().table.SetValue(StreetStep::Shift, shiftStep);
    eng.workingPaths().workingLabel.g_workPathLength = pathLength;
    m_measures();
    PlacePartsAlongLine(eng, c_label, c_position);
  }

  void ExpectDists(const std::vector<std::pair<int, double>>& expected) {
    for (const auto& [word, distance] : expected) EXPECT_NEAR(Dist(word), distance, c_tolerance) << "word " << word;
  }

  CurrentLabelBlock m_block;

 private:
  std::function<void()> m_measures;
};

TEST_F(MultiWordLayoutTest, UnsplitTextGoesIntoTheFreeRoomAndClearOfTheJunctions) {
  SetWords(6, 60.0);
  SetOverrun(5, 0);
  Lay(100.0);
  ExpectDists({{1, 40.0}, {6, 0.0}});

  SetOverrun(0, 5);
  Lay(100.0, 2);
  ExpectDists({{1, 0.0}, {6, 100.0 - 60.0 - 2.0}});

  // Text longer than its line moves towards the end with more room.
  SetOverrun(2, 8);
  Lay(50.0);
  ExpectDists({{1, 0.0}, {6, -10.0}});
  SetOverrun(8, 2);
  Lay(50.0);
  ExpectDists({{1, -10.0}, {6, 0.0}});

  SetWords(7, 60.0);
  SetOverrun(3, 4, 1, 0);
  Lay(100.0, 2);
  ExpectDists({{1, 3.0}, {7, 100.0 - 3.0 - 60.0 - 2.0}});

  SetWords(8, 60.0);
  SetOverrun(3, 4, 0, 1);
  Lay(100.0);
  ExpectDists({{1, 100.0 - 4.0 - 60.0}, {8, 4.0}});

  SetOverrun(-3, 4);
  Lay(100.0);
  ExpectDists({{1, 0.0}, {8, 0.0}});
}

TEST_F(MultiWordLayoutTest, CentredTextStartsEarlierWhenItsSpacesMayGrowButNotWithinTheClearance) {
  m_block.clearance = 5.0;
  m_block.wordSpacing = 100.0;
  m_block.maxWordSpacing = 140.0;
  SetWords(6, 40.0);

  // The spaces may grow by 4, of which the layout of six words allows for one and a half.
  Lay(100.0);
  ExpectDists({{1, 30.0 - 6.0}, {6, 30.0 - 6.0}});
  EXPECT_EQ(eng.laidWords().g_currentClearance, 5.0);

  m_block.clearance = 28.0;
  SetWords(6, 40.0);
  Lay(100.0);
  ExpectDists({{1, 28.0}, {6, 28.0}});

  // A shift step spreads the text by twice its length at either end, with no clearance kept.
  eng.laidWords().g_currentClearance = -1.0;
  Lay(100.0, 2);
  ExpectDists({{1, 26.0}, {6, 26.0}});
  EXPECT_EQ(eng.laidWords().g_currentClearance, -1.0);
}

TEST_F(MultiWordLayoutTest, SplitTextLaysEachPieceFromItsOwnEnds) {
  // Two centred pieces of three words, moved back by the shift.
  SetWords(6, 40.0, {{51, 30.0}, {54, 40.0}});
  Position(c_position).splId = c_splitInHalves;
  Lay(100.0, 2);
  ExpectDists({{1, 33.0}, {3, 33.0}, {4, 28.0}, {6, 28.0}});
  EXPECT_EQ(eng.laidWords().g_pieceWidth1, 30.0);
  EXPECT_EQ(eng.laidWords().g_pieceWidth2, 40.0);

  // Eight words keep their piece values where six have them; the seventh is filled from the eighth.
  SetWords(8, 70.0 + 7 * c_space, {{71, 30.0}, {75, 40.0}});
  Lay(100.0);
  ExpectDists({{1, 35.0}, {3, 35.0}, {4, 30.0}, {6, 30.0}, {7, c_word + c_space}, {8, 0.0}});

  // Pieces in the free room at both ends, indented under the wider one.
  SetWords(7, 60.0, {{71, 50.0}, {55, 30.0}});
  SetOverrun(6, 4);
  Lay(100.0);
  ExpectDists({{1, 26.0}, {3, 24.0}, {4, 36.0}, {6, 34.0}, {7, 0.0}});

  // Of a split that the layout does not know only the words in between are placed.
  SetWords(6, 40.0);
  Layout().ovrId = 0;
  Position(c_position).splId = c_splitAfterFirstWord;
  Lay(100.0);
  ExpectDists({{1, 0.0}, {6, 0.0}});
  EXPECT_EQ(eng.laidWords().g_pieceWidth1, 40.0);
  EXPECT_EQ(eng.laidWords().g_pieceWidth2, 40.0);
}

}  // namespace
}  // namespace pondra

/*
 * Checks which curved positions are generated on a line and beside it, in which order and with
 * which scores. Prepare runs the map up to rasterising, extracts the line's path and loads the
 * label's work record; a generator then fills the label's positions, and Values reads one field of
 * them in the order they are stored. Characters are 6 wide, so "Long River" takes 60.
 */
#include "positions/line/curved/curved_positions.h"

#include "engine/paths/working_paths.h"
#include "layout/label_work_record.h"
#include "layout/path/base_path.h"
#include "positions/line/curved/ranked_curves.h"
#include "support/layout_fixture.h"

namespace pondra {
namespace {

using namespace testing;

class CurvedPositions : public LayoutFixture {
 protected:
  // Placement settings of the line class are made before this call, since the map is run through
  // its steps here.
  void Prepare(const TestMap::Points& line, std::u16string_view text) {
    map.AddLine(line, text);
    map.RunThrough(ProcessNumber::RasteriseFeatures);
    ExtractFeatureSubPath(eng, c_label, SubPathForm::ForReading);
    SetWorkingLabelPosition(eng, c_label);
    LoadLabelWorkRecord(eng, c_label, OutlineCase::Placing, 0);
  }

  void GenerateOnLine(double length, std::u16string_view text) {
    Prepare({{50, 100}, {50 + length, 100}}, text);
    GenerateLineMethod3Positions(eng, c_label, recorded);
  }

  // A side of 0 asks for both sides of the line; 1 or 2 is the offId of the positions wanted.
  void GenerateBeside(const TestMap::Points& line, std::u16string_view text, int side) {
    map.lineClass()->SetPlacementCode(LinePlacementCode::CurvedBeside);
    Prepare(line, text);
    GenerateLineMethod9Positions(eng, c_label, OutlineCase::Placing, side, recorded);
  }

  // Fields are cut to whole numbers, which lets the float psnId be compared with plain percents.
  template <class Field>
  std::vector<int> Values(Field TrialPosition::*field) {
    std::vector<int> values;
    for (const auto& position : LabelObject(eng, c_label).Positions())
      values.push_back(static_cast<int>((*position).*field));
    return values;
  }

  // Handed to the generators, which set it once they have recorded positions; it stays false when
  // there are none.
  bool recorded = false;
};

TEST_F(CurvedPositions, SweepTheZonesFromTheMiddleAndKeepOffTheEnds) {
  GenerateOnLine(148, u"Long River");  // Three places to a zone; the text takes 40 percent.

  const std::vector<int> percents = Values(&TrialPosition::psnId);
  ASSERT_GE(percents.size(), 7u);
  EXPECT_THAT(std::span(percents).first(7), ElementsAre(50, 49, 48, 51, 52, 53, 44));
  // Half the text is 30. At 24 percent, 35.5 along the line, it starts 5.5 from the beginning; at
  // 77 percent it ends about 4 before the end.
  EXPECT_EQ(std::ranges::min(percents), 24);
  EXPECT_EQ(std::ranges::max(percents), 77);
  EXPECT_THAT(Values(&TrialPosition::crvId), Each(1));
  EXPECT_TRUE(recorded);
}

TEST_F(CurvedPositions, AreNoneOnALineThatIsTooShort) {
  GenerateOnLine(50, u"Long River");
  EXPECT_EQ(LabelPositionCount(eng, c_label), 0);
  EXPECT_FALSE(recorded);
}

TEST_F(CurvedPositions, OverrunNearTheMiddleAsFarAsAllowed) {
  map.lineClass()->SetMaxOverrun(7.5);
  GenerateOnLine(50, u"Long River");  // 5 too long at either end, and 1 more for every 2 percent.
  // At 46 percent the text runs 5 + 2 = 7 past the start, within 7.5; at 44 percent it would be 8.
  EXPECT_THAT(Values(&TrialPosition::psnId), ElementsAre(50, 48, 52, 46, 54));
  EXPECT_THAT(Values(&TrialPosition::geomScore), Each(Ge(101)));
}

TEST_F(CurvedPositions, OfSpreadTextLieNearTheMiddle) {
  map.lineClass()->SetStretchCharSpacing(true);
  map.lineClass()->SetMaxCharSpacing(200.0);
  GenerateOnLine(300, u"Elbe");
  // The scores come in pairs because places equally far to either side of the middle cost the
  // same.
  EXPECT_THAT(Values(&TrialPosition::geomScore), ElementsAre(0, 8, 8, 16, 16, 26, 26, 38, 38, 50, 50));
}

TEST_F(CurvedPositions, BesideALineTakeBothSidesAndComeGentlestFirst) {
  GenerateBeside({{50, 100}, {90, 120}, {130, 100}, {170, 120}, {210, 100}, {400, 100}}, u"Long River", 0);

  EXPECT_THAT(Values(&TrialPosition::offId), AllOf(Contains(1), Contains(2), Not(Contains(0))));
  const std::vector<int> scores = Values(&TrialPosition::geomScore);
  ASSERT_FALSE(scores.empty());
  EXPECT_TRUE(std::ranges::is_sorted(scores));
  // Were all scores 0, the check of the order would hold without showing anything.
  EXPECT_GT(scores.back(), 0);
  // The zigzag ends at x = 210. With half the text's width of 30 added, the best label lies wholly
  // beside the straight part.
  EXPECT_GE(Position(1).cnt.x, 210 + 30);
}

TEST_F(CurvedPositions, BesideAShortLineOverrunOnTheSideAskedFor) {
  map.lineClass()->SetMaxOverrun(7.5);
  GenerateBeside({{50, 100}, {100, 100}}, u"Long River", 2);
  EXPECT_THAT(Values(&TrialPosition::psnId), ElementsAre(50, 48, 52, 46, 54));
  EXPECT_THAT(Values(&TrialPosition::offId), Each(2));
}

}  // namespace
}  // namespace pondra

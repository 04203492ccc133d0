/*
 * Builds the working paths of a street label on a straight line and checks by coordinates what
 * lands in each numbered slot. A position supplies the distance from the line and the free lengths
 * at both ends. The builders turn these into a group of slots, the line with its reverse and then
 * the parallels, and leave the length and the first slot of the group in the shared working state.
 * Later steps read that state: choosing the slot of a word and measuring the free length both come
 * after a build.
 */
#include "layout/path/street_paths.h"

#include <cmath>
#include <limits>

#include "engine/paths/working_paths.h"
#include "engine/store/label_parameters.h"
#include "support/layout_fixture.h"

namespace pondra {
namespace {

using testing::IsEmpty;

/// The street "Strand" from (100, 100) to (300, 100), read as it is digitised.
class StreetPaths : public LayoutFixture {
 protected:
  void SetUp() override {
    map.AddStreet({{100, 100}, {300, 100}}, u"Strand Road");
    Measure();
    SetLabelGeometry({{100, 100}, {300, 100}});
  }

  // Sets two words, so under a split each word is a piece of its own. The returned number is what
  // the builders take.
  int AddStreetPosition(double off, int ovrId = 0, double freeStart = 0.0, double freeFinish = 0.0) {
    const int ipos = AddPosition();
    TrialPositionTextLayout& layout = Position(ipos).layout.Edit();
    layout.off = static_cast<float>(off);
    layout.ovrId = static_cast<int8_t>(ovrId);
    layout.freeStart = static_cast<float>(freeStart);
    layout.freeFinish = static_cast<float>(freeFinish);
    layout.numWords = 2;
    return ipos;
  }

  const TestMap::Points& Slot(int slot) const { return WorkingPath(eng, slot).points(); }
  const WorkingLabelState& Working() const { return eng.workingPaths().workingLabel; }
};

// A free length counts only when ovrId is set and the length is positive. The start adds 6 to the
// group's base and the finish adds 12, so {1, 5, 7} uses base 18 and runs from 100 - 5 = 95 to 300
// + 7 = 307, a length of 212.
TEST_F(StreetPaths, TheFreeLengthsOfAnOverrunChooseTheGroupAndDrawItsPathsOut) {
  struct Case {
    int ovrId;
    double freeStart;
    double freeFinish;
    int base;
    double startX;  // Where the line and its parallels begin and end in that group.
    double endX;
  };
  for (const Case& c : {Case{0, 5, 7, 0, 100, 300}, Case{1, 5, 0, 6, 95, 300}, Case{1, 0, 7, 12, 100, 307},
                        Case{1, 5, 7, 18, 95, 307}, Case{1, -5, 7, 12, 100, 307}, Case{1, -5, -7, 0, 100, 300}}) {
    // Every case gets a position of its own, so no group built for an earlier case can answer for
    // it.
    const int ipos = AddStreetPosition(4.0, c.ovrId, c.freeStart, c.freeFinish);
    BuildLineLabelWorkingPaths(eng, c_label, ipos);
    EXPECT_EQ(Working().slotBase, c.base) << c.freeStart << " " << c.freeFinish;
    EXPECT_DOUBLE_EQ(Working().g_workPathLength, c.endX - c.startX);
    EXPECT_THAT(Slot(c.base + 1), AreAt({{c.startX, 100}, {c.endX, 100}}));
    EXPECT_THAT(Slot(c.base + 2), AreAt({{c.endX, 100}, {c.startX, 100}}));
    EXPECT_THAT(Slot(c.base + 3), AreAt({{c.startX, 104}, {c.endX, 104}}));
    // The sixth slot is the lower parallel laid in reverse, from the end of the line to its start.
    EXPECT_THAT(Slot(c.base + 6), AreAt({{c.endX, 96}, {c.startX, 96}}));
  }
}

TEST_F(StreetPaths, AGroupIsBuiltOnceForAPositionUntilTheStateIsReset) {
  const int ipos = AddStreetPosition(4.0);
  BuildOnLineLabelPaths(eng, c_label, ipos);
  eng.workingPaths().slots[1] = Polyline({{0, 0}, {10, 0}});  // Stands for the paths of the last build.
  BuildOnLineLabelPaths(eng, c_label, ipos);
  // A rebuild would have put the street back into slot 1, so the planted line shows that the
  // second call built nothing. The length is still taken from the slot, which is why it is 10 and
  // not 200.
  EXPECT_THAT(Slot(1), AreAt({{0, 0}, {10, 0}}));
  EXPECT_DOUBLE_EQ(Working().g_workPathLength, 10.0);

  // This entry point builds again even for the same position, so the planted line is replaced.
  BuildLineLabelWorkingPaths(eng, c_label, ipos);
  EXPECT_THAT(Slot(1), AreAt({{100, 100}, {300, 100}}));

  // Split text whose lines change sides.
  Position(ipos).layout.Edit().crvTextMode = 1;
  // With an offset of 4, slot 3 lay at 104 in the plain case; here it takes the lower side and
  // slot 5 the upper.
  BuildOnLineLabelPaths(eng, c_label, ipos);
  EXPECT_THAT(Slot(3), AreAt({{100, 96}, {300, 96}}));
  EXPECT_THAT(Slot(5), AreAt({{100, 104}, {300, 104}}));
}

TEST_F(StreetPaths, TheCacheKeepsTheLastTenParallelsByExactDistance) {
  eng.workingPaths().ResetWorkingLabelState();
  eng.workingPaths().slots[1] = Polyline({{0, 0}, {100, 0}});
  // Eleven distances go into ten entries, so the eleventh overwrites entry 0 and the parallel at 2
  // becomes the oldest one left.
  for (int step = 1; step <= 11; ++step) BuildCachedOffsetPath(eng, c_label, 3, 1, step);
  // Held by reference, so that the cursor read further down is the one after the later calls.
  const OffsetPathCache& cache = eng.workingPaths().offsetPaths;
  EXPECT_EQ(cache.entries[0].offset, 11.0);
  EXPECT_EQ(cache.entries[1].offset, 2.0);

  // A cached parallel is taken as it is, whatever the source is now.
  eng.workingPaths().slots[1] = Polyline({{0, 50}, {100, 50}});
  BuildCachedOffsetPath(eng, c_label, 3, 1, 2.0);
  EXPECT_THAT(Slot(3), AreAt({{0, 2}, {100, 2}}));
  // The next double above 2 is already another distance, so this parallel is made from the moved
  // source, at 50 + 2 = 52. It replaces entry 1 and moves the cursor to 2; the hit before it moved
  // nothing.
  BuildCachedOffsetPath(eng, c_label, 3, 1, std::nextafter(2.0, 3.0));
  EXPECT_THAT(Slot(3), AreAt({{0, 52}, {100, 52}}));
  EXPECT_EQ(cache.cursor, 2);
  // A distance of zero gives the source line itself.
  BuildCachedOffsetPath(eng, c_label, 4, 1, 0.0);
  EXPECT_THAT(Slot(4), AreAt({{0, 50}, {100, 50}}));
}

TEST_F(StreetPaths, TextBesideTheStreetTakesItsSideFromTheOffsetMode) {
  LabelObject(eng, c_label).alignmentCode = 2;
  struct Case {
    int offId;
    double first;
    double second;
  };
  // Mode 1 puts one line on either side of the street. Modes 3 and 4 put both on the same side, 4
  // and 8 units away, with the upper of the two in slot 3.
  for (const Case& c : {Case{1, 104, 96}, Case{3, 108, 104}, Case{4, 96, 92}}) {
    const int ipos = AddStreetPosition(4.0);
    Position(ipos).offId = static_cast<int8_t>(c.offId);
    BuildLineLabelWorkingPaths(eng, c_label, ipos);
    EXPECT_THAT(Slot(3), AreAt({{100, c.first}, {300, c.first}})) << c.offId;
    EXPECT_THAT(Slot(5), AreAt({{100, c.second}, {300, c.second}})) << c.offId;
    EXPECT_THAT(Slot(6), AreAt({{300, c.second}, {100, c.second}})) << c.offId;
  }
}

TEST_F(StreetPaths, AWordTakesThePathOfItsPiece) {
  struct Case {
    int offId;
    int splId;
    double off;
    int word;
    int slot;
  };
  const int ipos = AddStreetPosition(4.0);
  BuildOnLineLabelPaths(eng, c_label, ipos);
  // Word 0 asks for the label as a whole. Under split 1 with offId 0 the sign of the offset
  // decides: at 4, word 1 goes to the upper parallel in slot 3 and word 2 stays on the line, while
  // at -4 word 1 stays on the line and word 2 goes to slot 5.
  for (const Case& c :
       {Case{0, 0, 4, 2, 1}, Case{1, 1, 4, 0, 1}, Case{1, 0, 4, 2, 3}, Case{2, 0, 4, 1, 5}, Case{0, 1, 4, 1, 3},
        Case{0, 1, 4, 2, 1}, Case{0, 1, -4, 1, 1}, Case{0, 1, -4, 2, 5}, Case{2, 1, 4, 1, 3}, Case{2, 1, 4, 2, 5}}) {
    Position(ipos).offId = static_cast<int8_t>(c.offId);
    Position(ipos).splId = static_cast<int8_t>(c.splId);
    Position(ipos).layout.Edit().off = static_cast<float>(c.off);
    EXPECT_EQ(SelectLabelPathSlot(eng, c_label, ipos, c.word), c.slot)
        << c.offId << " " << c.splId << " " << c.off << " " << c.word;
  }
  // The line and the parallels picked above all run from 100 to 300, so the length is the same
  // whichever was picked last.
  EXPECT_DOUBLE_EQ(Working().g_workPathLength, 200.0);
}

TEST_F(StreetPaths, APathWithoutLengthHoldsNoText) {
  const int ipos = AddStreetPosition(0.0, 1, 5, 15);
  BuildOnLineLabelPaths(eng, c_label, ipos);
  const PathFill fill = LabelPathFreeLength(eng, c_label, ipos);
  EXPECT_DOUBLE_EQ(fill.freeLength, 200.0);  // The path is longer by the free lengths.
  EXPECT_GT(fill.ratio, 0.0);
  EXPECT_LT(fill.ratio, 1.0);

  // Both points are the same, so the path has points but no length.
  SetLabelGeometry({{100, 100}, {100, 100}});
  BuildLineLabelWorkingPaths(eng, c_label, AddStreetPosition(0.0));
  EXPECT_EQ(Working().g_workPathLength, 0.0);
  // Infinity compares as greater than any finite limit on the ratio. The count of positions is
  // also the number of the one just added.
  EXPECT_EQ(LabelPathFreeLength(eng, c_label, LabelPositionCount(eng, c_label)).ratio,
            std::numeric_limits<double>::infinity());

  SetLabelGeometry({});
  BuildLineLabelWorkingPaths(eng, c_label, AddStreetPosition(4.0, 1, 5, 5));
  // Both free lengths are positive, so the group starts at 18 and its line is slot 19. Without
  // points there is nothing for them to extend.
  EXPECT_THAT(Slot(19), IsEmpty());
  EXPECT_EQ(Working().g_workPathLength, 0.0);
}

}  // namespace
}  // namespace pondra

/*
 * Checks the parts from which street positions are generated: the number of variants for a kind of
 * split, the junctions at the line ends, the test for split text that runs off its street, and the
 * limit on the words of a name. Results come back mostly through engine state, such as
 * g_variantLimit and the lineEnds record, so the tests put known values there first and look at
 * what was overwritten.
 */
#include "positions/street/generate/street_generator.h"

#include <gtest/gtest.h>

#include "engine/eng.h"
#include "engine/records/line_end_state.h"
#include "engine/records/street_pass_state.h"
#include "engine/records/work_record_state.h"
#include "engine/store/features/feature_queries.h"
#include "features/connection/street_map.h"
#include "positions/common/part_distances.h"
#include "positions/street/generate/along_line.h"
#include "positions/street/generate/beside_line.h"
#include "support/layout_fixture.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

TEST(SetVariantLimit, GivesSplitTextItsVariantsByWordCount) {
  struct Case {
    int splId;
    int numWords;
    int limit;
  };
  // Differs from the limits 1, 10 and 25 that the function sets, so finding it afterwards means
  // that the limit was left alone. That happens for word counts that do not suit the split, such
  // as split 3 with five words.
  constexpr int c_previous = 7;
  for (const Case& test : {Case{0, 3, 1}, Case{0, 1, 1}, Case{1, 3, 10}, Case{2, 3, 10}, Case{3, 3, 25}, Case{1, 2, 10},
                           Case{1, 4, 10}, Case{1, 6, 10}, Case{2, 2, c_previous}, Case{2, 4, c_previous},
                           Case{3, 5, c_previous}, Case{1, 1, c_previous}, Case{1, 0, c_previous}}) {
    Eng eng;
    eng.streetPass().g_variantLimit = c_previous;
    SetVariantLimit(eng, test.splId, test.numWords);
    EXPECT_EQ(eng.streetPass().g_variantLimit, test.limit) << test.splId << " of " << test.numWords;
  }
}

TEST(StoreLineEndJunctions, FindsTheJunctionsAtBothEnds) {
  // The second street meets the first at its middle vertex and the third begins at its end. Street
  // 1 therefore has a junction only at its finish, as the one in the middle belongs to neither
  // end, and street 3 must report that same junction at its start.
  StreetMap map;
  map.Street({{10, 50}, {50, 50}, {90, 50}});
  map.Street({{50, 10}, {50, 50}});
  map.Street({{90, 50}, {90, 90}}, u"Oak");
  Eng& eng = map.Junctions(ConnectionMode::AllVertices);

  StoreLineEndJunctions(eng, 1);
  EXPECT_EQ(eng.lineEnds().g_lineStartJunction, 0);
  const int finish = eng.lineEnds().g_lineEndJunction;
  EXPECT_NE(finish, 0);

  // Both fields are written anew, also with 0: the finish found for street 1 must not remain for
  // street 3.
  StoreLineEndJunctions(eng, 3);
  EXPECT_EQ(eng.lineEnds().g_lineStartJunction, finish);
  EXPECT_EQ(eng.lineEnds().g_lineEndJunction, 0);
}

/// Split text of two or three words, whose pieces are as wide as the work record says.
class ReduceLeading : public LayoutFixture {
 protected:
  static constexpr double c_pieceWidth = 30.0;
  static constexpr double c_freeStart = 20.0;

  void MakeStreet() {
    map.AddStreet({{10, 100}, {210, 100}}, u"Elm Street Lane");
    Measure();
    // Piece distances count from a point c_freeStart before the street, so the street runs from
    // c_freeStart to its length plus c_freeStart.
    m_streetEnd = FeatureLength(eng, LabelFeatureIndex(eng, c_label)) + c_freeStart;
  }

  /// A position whose first piece starts at `first` and whose last piece starts at `last`.
  int AddSplit(int numWords, int splId, double first, double last) {
    TrialPosition& position = Position(AddPosition());
    position.splId = static_cast<int8_t>(splId);
    TrialPositionTextLayout& layout = position.layout.Edit();
    layout.numWords = static_cast<int16_t>(numWords);
    layout.freeStart = static_cast<float>(c_freeStart);
    layout.ovrId = 1;
    SetPartDist1(position, 1, first);
    SetPartDist1(position, numWords, last);
    // All entries get the same width, so the result does not depend on which of them is read for a
    // piece.
    for (size_t entry = 0; entry <= LabelWorkRecord::c_wordWidthEntries; ++entry) {
      eng.workRecord().SetWordWidth(entry, c_pieceWidth);
    }
    return LabelPositionCount(eng, c_label);
  }

  double m_streetEnd = 0.0;
};

TEST_F(ReduceLeading, TwoPiecesReduceWhenTheLastRunsPastAnEnd) {
  MakeStreet();
  struct Case {
    double first;
    double last;
    bool reduces;
  };
  // A piece that starts at 20 - 30 - 1 = -11 ends at 19, just before the street begins at 20. One
  // unit further on it ends at 20 and touches the street, which no longer counts as running past.
  const double before = c_freeStart - c_pieceWidth - 1.0;
  // Only the last piece decides: a first piece past the end does not reduce. A last piece that
  // starts exactly at the street's end does not either.
  for (const Case& test :
       {Case{50.0, m_streetEnd + 1.0, true}, Case{50.0, before, true}, Case{m_streetEnd + 1.0, 50.0, false},
        Case{50.0, m_streetEnd, false}, Case{50.0, before + 1.0, false}}) {
    EXPECT_EQ(ReduceLeadingTest(eng, c_label, AddSplit(2, 1, test.first, test.last)), test.reduces)
        << test.first << ", " << test.last;
  }
}

TEST_F(ReduceLeading, ThreePiecesOnTheLineReduceWhenBothOuterOnesRunPastOneEnd) {
  struct Case {
    LinePlacementCode code;
    double first;
    double last;
    bool reduces;
  };
  MakeStreet();
  const double past = 1e6;  // Past the end of any street here.
  // Curved and straight text needs both outer pieces past the same end. Horizontal text reduces
  // with the last one alone, as its case with a first piece at 50 shows.
  for (const Case& test :
       {Case{LinePlacementCode::Curved, past, past, true}, Case{LinePlacementCode::Curved, 50.0, past, false},
        Case{LinePlacementCode::Straight, -100.0, -100.0, true}, Case{LinePlacementCode::Straight, 50.0, -100.0, false},
        Case{LinePlacementCode::Horizontal, 50.0, past, true}}) {
    SCOPED_TRACE(static_cast<int>(test.code));
    map.streetClass()->SetPlacementCode(test.code);
    EXPECT_EQ(ReduceLeadingTest(eng, c_label, AddSplit(3, 3, test.first, test.last)), test.reduces);
  }
}

using LongStreetNames = LayoutFixture;

TEST_F(LongStreetNames, NamesOfMoreThanSixWordsGetNoPositionsAlongTheStreet) {
  // Seven words, one more than the limit.
  map.AddStreet({{10, 100}, {410, 100}}, u"Rue du Pont de la Grande Armee");
  Measure();
  SelectCurrentLabel(eng, c_label);
  bool recorded = false;
  GenerateStreetPositionsAlong(eng, c_label, recorded);
  EXPECT_EQ(LabelPositionCount(eng, c_label), 0);
  EXPECT_FALSE(recorded);
}

TEST_F(LongStreetNames, NamesOfMoreThanSixWordsBesideTheStreetAreRecordedWithoutPositions) {
  map.streetClass()->SetPlacementCode(LinePlacementCode::CurvedBeside);
  map.AddStreet({{10, 100}, {410, 100}}, u"Rue du Pont de la Grande Armee");
  // Laying beside the street is tested on a map run up to the rasterised features, where the test
  // along the street only measures.
  map.RunThrough(ProcessNumber::RasteriseFeatures);
  SelectCurrentLabel(eng, c_label);
  // Left by a street along which a label was laid before: beside a street it is never room to take.
  eng.lineEnds().g_junctionRoom = {5.0, 7.0};

  bool recorded = false;
  GenerateStreetPositionsBeside(eng, c_label, recorded);
  EXPECT_EQ(LabelPositionCount(eng, c_label), 0);
  // Unlike along the street, the label counts as recorded here although it has no position.
  EXPECT_TRUE(recorded);
  EXPECT_EQ(eng.lineEnds().g_junctionRoom.start, 0.0);
  EXPECT_EQ(eng.lineEnds().g_junctionRoom.finish, 0.0);
}

}  // namespace
}  // namespace pondra

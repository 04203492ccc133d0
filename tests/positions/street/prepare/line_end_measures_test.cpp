#include "positions/street/prepare/line_end_measures.h"

#include "engine/labels/label_status.h"
#include "engine/run/run_state.h"
#include "features/connection/street_map.h"

namespace pondra {
namespace {

std::pair<double, double> MeasuresOf(const Eng& eng, int ilab) {
  return {GetLineEndMeasure(eng, ilab, FeatureEnd::First), GetLineEndMeasure(eng, ilab, FeatureEnd::Last)};
}

TEST(LineEndMeasures, ClearTheCrossingStreetsInTheOrderOfReading) {
  for (const bool digitisedLeftwards : {false, true}) {
    StreetMap map;
    map.Street(digitisedLeftwards ? TestMap::Points{{200, 100}, {100, 100}} : TestMap::Points{{100, 100}, {200, 100}});
    map.Street({{100, 50}, {100, 100}, {100, 150}}, u"Oak", 10.0);
    map.Street({{200, 100}, {200, 50}}, u"Ash", 20.0);
    Eng& eng = map.Junctions(ConnectionMode::AllVertices);
    MeasureAllLineEndJunctions(eng);
    // The first steps of 6 / 16 beyond half the widths; the second street lies under one side of the text only.
    EXPECT_EQ(MeasuresOf(eng, 1), std::pair(5.25, 10.125));
    EXPECT_EQ(MeasuresOf(eng, 3), std::pair(0.0, 0.0));
  }
}

TEST(LineEndMeasures, WalkThroughTheBandOfAWiderStreetThatRunsAlongTheEnd) {
  struct Case {
    TestMap::Points wider;
    std::pair<double, double> measures;
  };
  // The text's sides leave the band at the first step of 6 / 16 beyond its square end at x = 150; a band along the
  // whole street leaves no step free. A plain run tests every step against the band as it lies, and finds the same.
  for (const bool plain : {false, true}) {
    for (const Case& test :
         {Case{{{100, 100}, {150, 100}}, {50.25, 0.0}}, Case{{{100, 100}, {200, 100}}, {0.0, 0.0}}}) {
      StreetMap map;
      map.Street({{100, 100}, {200, 100}});
      map.Street(test.wider, u"Oak", 30.0);
      Eng& eng = map.Junctions(ConnectionMode::AllVertices);
      eng.runState().m_plain = plain;
      MeasureLineEndJunctions(eng, 1);
      EXPECT_EQ(MeasuresOf(eng, 1), test.measures) << plain;
    }
  }
}

TEST(LineEndMeasures, ATextNarrowerThanACellIsWalkedInSixteenthsOfACell) {
  struct Case {
    double scale;
    double measure;
  };
  // The band of the wider street ends at x = 150.03. A width unit of 6 steps by 0.375; one of 6e-9, like one of a
  // cell, by 0.0625, in place of the 50.0305 that the bound of steps would give on this line of 100.
  for (const Case& test : {Case{1.0, 50.25}, Case{1e-9, 50.0625}}) {
    StreetMap map;
    map.streetClass().font().Scale(test.scale);
    map.Street({{100, 100}, {200, 100}});
    map.Street({{100, 100}, {150.03, 100}}, u"Oak", 30.0);
    Eng& eng = map.Junctions(ConnectionMode::AllVertices);
    MeasureLineEndJunctions(eng, 1);
    EXPECT_EQ(GetLineEndMeasure(eng, 1, FeatureEnd::First), test.measure) << test.scale;
  }
}

TEST(LineEndMeasures, AStreetFarLongerThanItsTextIsWalkedInTheTextsStepsNearItsEnd) {
  // The band of the wider street ends at x = 150.03, so the text's sides are free from the first step of 6 / 16 past
  // it, at 50.25, however long the street runs on. On a street of 30 000, steps of a 65 536th of its length would
  // give 50.354 instead.
  for (const double length : {100.0, 30000.0}) {
    StreetMap map({0.0, 0.0, 200.0 + length, 500.0});
    map.Street({{100, 100}, {100 + length, 100}});
    map.Street({{100, 100}, {150.03, 100}}, u"Oak", 30.0);
    Eng& eng = map.Junctions(ConnectionMode::AllVertices);
    MeasureLineEndJunctions(eng, 1);
    EXPECT_EQ(GetLineEndMeasure(eng, 1, FeatureEnd::First), 50.25) << length;
  }
}

TEST(LineEndMeasures, AddTheClearanceOrGiveUpTheLabel) {
  struct Case {
    TestMap::Points street;
    bool neverDelete;
    double measure;
    EDelLabReason code;
  };
  const Case cases[] = {
      {{{10, 50}, {35, 50}}, false, 12.0, EDelLabReason::Active},
      {{{10, 50}, {34, 50}}, false, 0.0, EDelLabReason::StreetTooSmall},
      {{{10, 50}, {34, 50}}, true, 12.0, EDelLabReason::Active},
      {{{10, 50}, {20, 50}}, true, 0.0, EDelLabReason::Active},
      {{{10, 50}, {15, 50}, {15, 55}, {10, 50}}, false, 0.0, EDelLabReason::Active},
  };
  for (const Case& test : cases) {
    StreetMap map;
    // Only a straight label can be protected.
    map.streetClass()->SetPlacementCode(LinePlacementCode::Straight);
    map.streetClass()->secondClearance = 200.0;
    map.streetClass()->neverDelete = test.neverDelete;
    map.Street(test.street);
    map.Street({{100, 100}, {105, 100}}, u"Oak");
    Eng& eng = map.Junctions(ConnectionMode::AllVertices);
    // The path of this short street must not count for the next.
    MeasureLineEndJunctions(eng, 2);
    MeasureLineEndJunctions(eng, 1);
    EXPECT_EQ(MeasuresOf(eng, 1), std::pair(test.measure, test.measure));
    EXPECT_EQ(Lab_DelCode(eng, 1), test.code);
  }
}

}  // namespace
}  // namespace pondra

/*
 * Checks the ranges of label numbers that tell which other labels matter to a given one. Each
 * label has two ranges for each kind, A and B, which the finders write into the engine and the
 * tests read back. The simple finders are checked against a small drawn map. The ones that go
 * through the grid or handle all kinds at once are then compared with the simple ones on random
 * maps.
 */
#include "features/connection/label_ranges.h"

#include <random>
#include <utility>
#include <vector>

#include "engine/run/run_state.h"
#include "features/obstacles/cell_index.h"
#include "street_map.h"

namespace pondra {
namespace {

constexpr PlacementKind c_kind = PlacementKind::Street;

class LabelRanges : public testing::Test {
 protected:
  void AddStreet(const TestMap::Points& line, int32_t plotPriority) {
    // A symbol for each street, so that its plot priority does not affect the others.
    PondraEngine::LineSymbol* symbol = map.eng().CreateLineSymbol(2.0, PondraEngine::LineSymbolCode::Plain, 0.0, 0);
    symbol->SetPlotPriority(plotPriority);
    map.AddStreet(line, u"Elm").SetSymbol(symbol);
  }

  /// Streets at random places within `span`, of lengths below `maxLength` in each axis, with three plot priorities in
  /// turn; with `innEvery` above 0, an inn beside the start of every such street.
  void AddRandomStreets(int count, unsigned seed, int span, int maxLength, int innEvery = 0) {
    std::mt19937 random(seed);
    for (int street = 0; street < count; ++street) {
      // Braces evaluate from left to right, so the random numbers are drawn in a fixed order and a
      // seed gives the same map each time.
      const Point2D start{5.0 + random() % span, 5.0 + random() % span};
      AddStreet({start, start + Point2D{1.0 + random() % maxLength, 1.0 + random() % maxLength}}, 1 + street % 3);
      // Inns take up numbers between the streets, so a label number is no longer the count of
      // streets so far.
      if (innEvery > 0 && street % innEvery == 0) map.AddPoint(start + Point2D{3, 3}, u"Inn");
    }
  }

  StreetMap map;
};

TEST_F(LabelRanges, CoverTheNeighboursOrThoseDrawnOverTheStreet) {
  AddStreet({{10, 50}, {90, 50}}, 2);
  AddStreet({{20, 10}, {20, 90}}, 2);
  AddStreet({{30, 10}, {30, 90}}, 3);
  AddStreet({{40, 50}, {40, 90}}, 1);
  AddStreet({{95, 10}, {95, 90}}, 3);
  Eng& eng = map.Junctions(ConnectionMode::EndsOnly);
  FindKindLabelRange(eng, 1, c_kind);
  // A range is a span from the lowest to the highest number. Streets 1 to 4 meet street 1; street
  // 5, at x = 95, begins 5 beyond its end.
  EXPECT_EQ(GetLabelRangeA(eng, c_kind, 1), (NumberRange{1, 4}));
  FindKindLabelRangeOrdered(eng, 1, c_kind);
  // Only street 3 both meets street 1 and has a priority above 2. Street 2, with an equal
  // priority, does not count.
  EXPECT_EQ(GetLabelRangeA(eng, c_kind, 1), (NumberRange{3, 3}));
  // The 0 says that no features are listed in cells, so nothing is found nearby and there is no
  // intersection. Range B still spans 3 to 5, the streets of higher priority, whether or not they
  // come near.
  FindKindLabelRangeInZone(eng, 1, c_kind, 0);
  EXPECT_EQ(IntersectLabelRanges(eng, c_kind, 1), std::nullopt);
  EXPECT_EQ(GetLabelRangeB(eng, c_kind, 1), (NumberRange{3, 5}));
}

TEST_F(LabelRanges, AreTheSameThroughTheGrid) {
  constexpr int c_numStreets = 120;
  AddRandomStreets(c_numStreets, 3, 400, 90);
  Eng& eng = map.Junctions(ConnectionMode::EndsOnly);
  // Must come before the search through the grid, which needs the number of listed entries.
  const int32_t numListed = IndexFeaturesOfKindByCell(eng, c_kind);
  for (int ilab = 1; ilab <= c_numStreets; ++ilab) {
    FindKindLabelRangeOrdered(eng, ilab, c_kind);
    // Copied now because the next call writes to the same range.
    const NumberRange expected = GetLabelRangeA(eng, c_kind, ilab);
    FindKindLabelRangeInZoneOrdered(eng, ilab, c_kind, numListed);
    EXPECT_EQ(GetLabelRangeA(eng, c_kind, ilab), expected) << ilab;
  }
}

TEST_F(LabelRanges, OfAllKindsAreThoseOfEachKind) {
  constexpr int c_numStreets = 40;
  AddRandomStreets(c_numStreets, 5, 200, 60, 4);
  Eng& eng = map.Junctions(ConnectionMode::EndsOnly);
  const auto ranges = [&](int ilab) {
    std::vector<std::pair<NumberRange, NumberRange>> found;
    for (const PlacementKind kind : c_reportedKinds) {
      found.emplace_back(GetLabelRangeA(eng, kind, ilab), GetLabelRangeB(eng, kind, ilab));
    }
    return found;
  };
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    for (const bool ordered : {false, true}) {
      // Taken so that each way of searching starts from the same ranges. Without putting them
      // back, a finder that writes nothing would pass on the results of the one before.
      const auto before = ranges(ilab);
      for (const PlacementKind kind : c_reportedKinds) {
        (ordered ? FindKindLabelRangeOrdered : FindKindLabelRange)(eng, ilab, kind);
      }
      const auto expected = ranges(ilab);
      for (size_t kind = 0; kind < c_reportedKinds.size(); ++kind) {
        SetLabelRangeA(eng, c_reportedKinds[kind], ilab, before[kind].first);
        SetLabelRangeB(eng, c_reportedKinds[kind], ilab, before[kind].second);
      }
      (ordered ? FindLabelRangesOfAllKindsOrdered : FindLabelRangesOfAllKinds)(eng, ilab);
      EXPECT_EQ(ranges(ilab), expected) << ilab << ordered;
      // A plain run walks the features once for each kind.
      for (size_t kind = 0; kind < c_reportedKinds.size(); ++kind) {
        SetLabelRangeA(eng, c_reportedKinds[kind], ilab, before[kind].first);
        SetLabelRangeB(eng, c_reportedKinds[kind], ilab, before[kind].second);
      }
      eng.runState().m_plain = true;
      (ordered ? FindLabelRangesOfAllKindsOrdered : FindLabelRangesOfAllKinds)(eng, ilab);
      // Switched back at once, or the comparison runs for the next label would be plain as well.
      eng.runState().m_plain = false;
      EXPECT_EQ(ranges(ilab), expected) << ilab << ordered;
    }
  }
}

TEST_F(LabelRanges, IntersectAndExtend) {
  AddStreet({{10, 50}, {90, 50}}, 1);
  Eng& eng = map.Junctions(ConnectionMode::EndsOnly);
  SetLabelRangeA(eng, c_kind, 1, {5, 9});
  SetLabelRangeB(eng, c_kind, 1, {12, 30});
  // The higher start and the lower end are taken, max(5, 12) = 12 and min(9, 30) = 9. Ranges that
  // do not overlap therefore give a start above the end, not an absent result. The clamped form
  // pulls the start down to 9.
  EXPECT_EQ(IntersectLabelRanges(eng, c_kind, 1), (NumberRange{12, 9}));
  EXPECT_EQ(IntersectLabelRangesClamped(eng, c_kind, 1), (NumberRange{9, 9}));
  ExtendStreetLabelRanges(eng, 1);
  // The extended range takes in label 1 itself.
  EXPECT_EQ(GetLabelRangeB(eng, c_kind, 1), (NumberRange{1, 9}));

  SetLabelRangeA(eng, c_kind, 1, {32767, 32768});
  // 32767 is the highest number a range end keeps. 32768 reads back as 0 and does not wrap to a
  // negative number.
  EXPECT_EQ(GetLabelRangeA(eng, c_kind, 1), (NumberRange{32767, 0}));
  ExtendStreetLabelRangesUnclamped(eng, 1);
  // To take in label 1, the start falls from 32767 to 1 and the end rises from 0 to 1.
  EXPECT_EQ(GetLabelRangeA(eng, c_kind, 1), (NumberRange{1, 1}));
}

}  // namespace
}  // namespace pondra

#include "features/connection/label_ranges.h"

#include <random>

#include "features/obstacles/cell_index.h"
#include "street_map.h"

namespace pondra {
namespace {

constexpr PlacementKind c_kind = PlacementKind::Street;

class LabelRanges : public testing::Test {
 protected:
  void AddStreet(const TestMap::Points& line, int32_t plotPriority) {
    PondraEngine::LineSymbol* symbol = map.eng().CreateLineSymbol(2.0, PondraEngine::LineSymbolCode::Plain, 0.0, 0);
    symbol->SetPlotPriority(plotPriority);
    map.AddStreet(line, u"Elm").SetSymbol(symbol);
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
  EXPECT_EQ(GetLabelRangeA(eng, c_kind, 1), (NumberRange{1, 4}));
  FindKindLabelRangeOrdered(eng, 1, c_kind);
  EXPECT_EQ(GetLabelRangeA(eng, c_kind, 1), (NumberRange{3, 3}));
  FindKindLabelRangeInZone(eng, 1, c_kind, 0);
  EXPECT_EQ(IntersectLabelRanges(eng, c_kind, 1), std::nullopt);
  EXPECT_EQ(GetLabelRangeB(eng, c_kind, 1), (NumberRange{3, 5}));
}

TEST_F(LabelRanges, AreTheSameThroughTheGrid) {
  constexpr int c_numStreets = 120;
  std::mt19937 random(3);
  for (int street = 0; street < c_numStreets; ++street) {
    const Point2D start{5.0 + random() % 400, 5.0 + random() % 400};
    AddStreet({start, start + Point2D{1.0 + random() % 90, 1.0 + random() % 90}}, 1 + street % 3);
  }
  Eng& eng = map.Junctions(ConnectionMode::EndsOnly);
  const int32_t numListed = IndexFeaturesOfKindByCell(eng, c_kind);
  for (int ilab = 1; ilab <= c_numStreets; ++ilab) {
    FindKindLabelRangeOrdered(eng, ilab, c_kind);
    const NumberRange expected = GetLabelRangeA(eng, c_kind, ilab);
    FindKindLabelRangeInZoneOrdered(eng, ilab, c_kind, numListed);
    EXPECT_EQ(GetLabelRangeA(eng, c_kind, ilab), expected) << ilab;
  }
}

TEST_F(LabelRanges, IntersectAndExtend) {
  AddStreet({{10, 50}, {90, 50}}, 1);
  Eng& eng = map.Junctions(ConnectionMode::EndsOnly);
  SetLabelRangeA(eng, c_kind, 1, {5, 9});
  SetLabelRangeB(eng, c_kind, 1, {12, 30});
  EXPECT_EQ(IntersectLabelRanges(eng, c_kind, 1), (NumberRange{12, 9}));
  EXPECT_EQ(IntersectLabelRangesClamped(eng, c_kind, 1), (NumberRange{9, 9}));
  ExtendStreetLabelRanges(eng, 1);
  EXPECT_EQ(GetLabelRangeB(eng, c_kind, 1), (NumberRange{1, 9}));

  SetLabelRangeA(eng, c_kind, 1, {32767, 32768});
  EXPECT_EQ(GetLabelRangeA(eng, c_kind, 1), (NumberRange{32767, 0}));
  ExtendStreetLabelRangesUnclamped(eng, 1);
  EXPECT_EQ(GetLabelRangeA(eng, c_kind, 1), (NumberRange{1, 1}));
}

}  // namespace
}  // namespace pondra

/*
 * Checks what the input table does with features as they are added, and what the engine holds
 * after loading. Adding merges duplicates, supplies missing symbols, drops unusable labels and
 * cuts shapes to the map, so the number of features stored can differ from the number passed in.
 * Loading then numbers the features by type, and the last tests work on these numbers: they append
 * copies of a line and query the spatial index. Tests that change the map or a geometry after
 * loading do so on purpose, to show what depends on it.
 */
#include "engine/store/features/feature_store.h"
#include "engine/store/label_store.h"
#include "feature_fixture.h"
#include "model/features/joinability.h"
#include "model/features/spatial_index.h"

namespace pondra {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using FeatureTable = FeatureFixture;

/// A comb below the map whose three teeth, 10, 30 and 20 high, reach into it.
const Points c_comb{{10, -20}, {10, 10},  {20, 10},  {20, -10}, {40, -10}, {40, 30},
                    {50, 30},  {50, -10}, {70, -10}, {70, 20},  {80, 20},  {80, -20}};

TEST_F(FeatureTable, MergesDuplicatesUnlessBothAreLabelled) {
  const Points points{{10, 10}, {20, 20}};
  LineFeature& first = Line(points);
  table.AddFeatureClipped(first);
  // The stored line has no label yet, so this duplicate is merged into it and hands over its
  // label. The unlabelled copy and the line itself, added again, then change nothing.
  table.AddFeatureClipped(Line(points, u"Elm"));
  table.AddFeatureClipped(Line(points));
  table.AddFeatureClipped(first);
  EXPECT_THAT(table.features(), ElementsAre(&first));
  EXPECT_EQ(first.GetNumLabels(), 1);

  // Two labelled lines are kept apart, and so is a line of another width: 1 + 2 = 3.
  table.AddFeatureClipped(Line(points, u"Oak"));
  table.AddFeatureClipped(Line(points, {}, 2.0));
  EXPECT_EQ(table.size(), 3);

  // Only the newest line of this geometry, the wide one, is compared.
  table.AddFeatureClipped(Line(points));
  EXPECT_EQ(table.size(), 4);
}

TEST_F(FeatureTable, GivesEveryFeatureASymbolOfItsOwnTypeAndOnlyUsableLabels) {
  PointFeature& point = Make<PointFeature>(eng, 5.0, 7.0);
  LineSymbol& wrongSymbol = Make<LineSymbol>(8.0, LineSymbolCode::Plain, 0.0, 0);
  wrongSymbol.SetWeight(700);
  wrongSymbol.SetPlotPriority(9);
  point.SetSymbol(&wrongSymbol);
  point.AddLabel(&Make<RawLabel>(eng, u"No class"));
  // Adding replaces the line symbol by a point symbol with no shape and next to no radius, but
  // carries over its weight and plot priority. The label goes because it has no class.
  table.AddPointFeature(point);
  EXPECT_EQ(point.pointSymbol().code(), PointShape::None);
  EXPECT_LT(point.GetSymbolRadius(), 0.001);
  EXPECT_EQ(point.symbol()->weight(), 700);
  EXPECT_EQ(point.symbol()->plotPriority(), 9);
  EXPECT_THAT(point.labels(), IsEmpty());

  LineFeature& bare = Make<LineFeature>(eng, Points{{0, 0}, {5, 5}});
  LineFeature& stripped = Line({{5, 5}, {9, 9}});
  table.AddFeatureClipped(bare);
  table.AddFeatureClipped(stripped);
  // The symbol is removed after adding, so a missing symbol is compared here with the one that the
  // table gave to the bare line, and must count as equal.
  stripped.SetSymbol(nullptr);
  EXPECT_TRUE(HaveEqualSymbols(bare, stripped));

  EXPECT_EQ(AddArea(BoxRing({10, 10, 20, 20})).symbol()->AsArea()->GetWeight(), 0);
}

TEST_F(FeatureTable, CutsLinesAtTheEdgeOfTheMap) {
  table.AddFeatureClipped(Line({{110, 10}, {120, 10}}));
  // A line of no length is left out even though it lies on the map.
  table.AddFeatureClipped(Line({{10, 10}, {10, 10}}));
  EXPECT_EQ(table.size(), 0);

  // The line leaves the map at x = 100 and comes back at y = 30, which makes two pieces. The
  // object passed in becomes the first piece, and a new feature holds the second.
  LineFeature& line = Line({{50, 10}, {150, 10}, {150, 30}, {60, 30}}, u"Elm");
  table.AddFeatureClipped(line);
  ASSERT_EQ(table.size(), 2);
  const Feature& second = table.FeatureByNumber(2);
  EXPECT_EQ(VerticesOf(line), (Points{{50, 10}, {100, 10}}));
  EXPECT_EQ(VerticesOf(second), (Points{{100, 30}, {60, 30}}));
  EXPECT_TRUE(second.isInput());
  EXPECT_TRUE(FeaturesHaveEqualLabels(line, second));
  EXPECT_EQ(line.IndexOfLabel(second.GetLabel(0)), 0);
  // The label of the second piece must point to that piece, not to the line it was cut from.
  EXPECT_EQ(second.GetLabel(0)->GetFeature(), &second);
}

TEST_F(FeatureTable, LabelsThePiecesOfAnAreaAsAsked) {
  struct Case {
    LabelledPieces labelled;
    int32_t interiorWeight;
    int numFeatures, numLabels;
    size_t numHoles;
  };
  // The map cuts the comb into teeth of area 100, 300 and 200, with a hole in each of the first
  // two. Asking for the largest piece alone keeps just the middle tooth, unless the interior has a
  // weight: then all three stay, but one label and one hole remain.
  for (const Case& test : {Case{LabelledPieces::All, 0, 3, 3, 2}, Case{LabelledPieces::LargestOnly, 0, 1, 1, 1},
                           Case{LabelledPieces::LargestOnly, 100, 3, 1, 1}}) {
    AreaFeatureImpl& area = Area(c_comb, {BoxRing({12, 2, 14, 4}), BoxRing({42, 2, 44, 4})});
    AreaSymbol& symbol = Make<AreaSymbol>(0.0);
    symbol.SetInteriorWeight(test.interiorWeight);
    area.SetSymbol(&symbol);
    // A table for each case keeps the pieces of the case before from being counted or merged.
    FtrTable pieces(eng);
    pieces.AddAreaFeatureClipped(area, test.labelled);

    EXPECT_EQ(pieces.size(), test.numFeatures);
    EXPECT_EQ(pieces.numLabels(), test.numLabels);
    size_t numHoles = 0;
    for (const Feature* piece : pieces.features()) {
      numHoles += piece->holes().size();
      EXPECT_TRUE(piece->geometry().IsClosed());
      const bool isLargest = FeatureEnvelope(*piece) == Envelope{40, 0, 50, 30};
      EXPECT_EQ(piece->GetNumLabels(), isLargest || test.labelled == LabelledPieces::All ? 1 : 0);
    }
    EXPECT_EQ(numHoles, test.numHoles);
  }
}

TEST_F(FeatureTable, KeepsAnAreaWholeForAFixedPlacementAndSkipsItsEmptyRings) {
  areaProperties.SetPlacementCode(AreaPlacementCode::FixedHorizontalOrOutside);
  // The input has one hole without points, and the next line adds a part without an outline.
  // Neither may leave a trace in the table.
  AreaFeatureImpl& area = Area(c_comb, {{}});
  area.AddRing(-4);
  table.AddAreaFeatureClipped(area, LabelledPieces::All);
  ASSERT_EQ(table.size(), 1);
  EXPECT_EQ(FeatureEnvelope(table.FeatureAt(0)), (Envelope{10, -20, 80, 30}));
  EXPECT_THAT(table.FeatureAt(0).holes(), IsEmpty());

  // One label without a fixed area placement is enough to have the area cut again, so its three
  // teeth join the whole area stored before: 1 + 3 = 4.
  area.AddLabel(&Label(u"Not for areas", pointProperties));
  table.AddAreaFeatureClipped(area, LabelledPieces::All);
  EXPECT_EQ(table.size(), 4);
}

TEST_F(FeatureTable, TellsWhenAnAreaLeftNoFeature) {
  EXPECT_EQ(table.AddAreaFeatureClipped(Area(BoxRing({200, 0, 210, 10})), LabelledPieces::LargestOnly), nullptr);
  AreaFeatureImpl& idle = Area(BoxRing({0, 0, 10, 10}));
  // After this call the area, which has no symbol either, leaves nothing in the table although it
  // lies on the map.
  idle.AddLabel(nullptr);
  EXPECT_EQ(table.AddAreaFeatureClipped(idle, LabelledPieces::All), nullptr);
  EXPECT_EQ(table.size(), 0);
}

TEST_F(FeatureTable, ItsExtentLeavesRoomForSymbolsAndLabels) {
  EXPECT_EQ(table.GetExtent(), c_noExtent);
  PointFeature& point = Make<PointFeature>(eng, 50.0, 70.0);
  point.SetSymbol(&Make<PointSymbol>(PointShape::Rectangle, 2.0, 6.0, 0.0));
  table.AddPointFeature(point);
  // The symbol is 2 by 6, yet the extent grows by half the longer side, 3, in both directions.
  EXPECT_EQ(table.GetExtent(), (Envelope{47, 67, 53, 73}));

  pointProperties.offset.offset = 1.0;
  pointProperties.offset.offsetRange = 2.0;
  point.AddLabel(&Label(u"Oslo", pointProperties));
  point.AddLabel(&Label(u"O", pointProperties));
  // The room for labels is four times the sum of the offset, 1, its range, 2, and the width of the
  // longest label, which is the first one.
  EXPECT_DOUBLE_EQ(table.GetExtent().xmax, 53.0 + 4.0 * (3.0 + point.GetLabel(0)->MeasureText()));
}

TEST_F(FeatureTable, LoadsPointsThenAreasThenLines) {
  lineProperties.SetLineLabelType(LineLabelType::Street);
  LineFeature& street = Line({{0, 0}, {50, 0}}, u"Elm");
  table.AddFeatureClipped(street);
  AreaFeature& area = AddArea(BoxRing({10, 10, 20, 20}));
  PointFeature& point = Make<PointFeature>(eng, 5.0, 5.0);
  table.AddPointFeature(point);

  // The order of adding was line, area, point. The point has no label, so label 1 belongs to the
  // area and label 2 to the street, feature 3.
  EXPECT_THAT(Load().features(), ElementsAre(&point, &area, &street));
  EXPECT_EQ(street.number(), 3);
  EXPECT_EQ(FeatureKind(eng, 1), PlacementKind::Point);
  EXPECT_EQ(FeatureKind(eng, 3), PlacementKind::Street);
  ASSERT_EQ(LabelCount(eng), 2);
  EXPECT_EQ(LabelObject(eng, 1).GetFeature(), &area);
  EXPECT_EQ(LabelFeatureIndex(eng, 2), 3);
}

TEST_F(FeatureTable, AddsAPartOfALineDuringARun) {
  const Points whole{{0, 0}, {10, 0}, {10, 10}, {20, 10}};
  table.AddFeatureClipped(Line(whole, u"Elm"));
  const PlacementFtrTable& loaded = Load();
  eng.SetMapBounds(0, 0, 5, 5);  // A copy is not clipped, whatever the bounds have become.

  // A part names its first and last vertex, counted from 1, and two percentages: one forward from
  // the first vertex, one back from the last. So {1, 3, 60, 60} starts at (6, 0) and ends 60
  // percent back from (10, 10), at (10, 4). In {2, 3, 60, 60} the ends would cross, and the whole
  // segment is taken; vertex 0 does not exist, and the whole line is taken.
  const std::pair<LinePart, Points> cases[] = {
      {{}, whole},
      {{1, 3, 60, 60}, {{6, 0}, {10, 0}, {10, 4}}},
      {{2, 3, 20, 50}, {{10, 2}, {10, 5}}},
      {{2, 3, 60, 60}, {{10, 0}, {10, 10}}},
      {{0, 2, 100, -5}, whole},
  };
  for (const auto& [part, expected] : cases) {
    const int iftr = AddLineFeatureToTable(eng, 1, LabelCopies::With, part);
    ASSERT_EQ(iftr, loaded.size());
    EXPECT_EQ(iftr, eng.featureStore().m_numFtrs);
    EXPECT_EQ(VerticesOf(FeatureObject(eng, iftr)), expected);
    const int ilab = LabelCount(eng);
    EXPECT_EQ(LabelFeatureIndex(eng, ilab), iftr);
    EXPECT_EQ(&LabelObject(eng, ilab), FeatureObject(eng, iftr).GetLabel(0));
    // The copy's label refers to the same characters as the original label.
    EXPECT_EQ(GetLabelCharRange(eng, ilab), GetLabelCharRange(eng, 1));
  }
  EXPECT_EQ(VerticesOf(FeatureObject(eng, 1)), whole);
  EXPECT_THAT(FeatureObject(eng, AddLineFeatureToTable(eng, 1, LabelCopies::Without)).labels(), IsEmpty());
}

TEST_F(FeatureTable, TheLineIndexFindsLinesByTheirSymbolsAndIsMadeAnewAfterAReset) {
  AddArea(BoxRing({0, 0, 30, 30}));
  LineFeature& line = Line({{10, 10}, {20, 10}}, {}, 4.0);
  table.AddFeatureClipped(line);
  Load();
  const auto linesIn = [&](const Envelope& box) {
    std::vector<int> found;
    BuildLineSpatialIndex(eng).Query(box, found);
    return found;
  };
  // The line is 4 wide and covers y from 8 to 12. A box from 11 meets it, while one from 12 merely
  // touches its edge and finds nothing. The area, feature 1, overlaps the box too but is not in
  // this index.
  EXPECT_THAT(linesIn({0, 11, 30, 15}), ElementsAre(2));
  EXPECT_THAT(linesIn({0, 12, 30, 15}), IsEmpty());

  line.SetGeometry(Path::FromPointVector(Points{{10, 13}, {20, 13}}));
  // The index is kept between queries, so the moved line, now covering y from 11 to 15, is found
  // after the caches are reset.
  ResetFeatureCaches(eng);
  EXPECT_THAT(linesIn({0, 12, 30, 15}), ElementsAre(2));
}

}  // namespace
}  // namespace pondra

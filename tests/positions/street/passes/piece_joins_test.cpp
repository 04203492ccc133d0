/*
 * Joins two streets end to end into a new feature with a label of its own, which must happen only
 * where a connection record holds the meeting of the two ends.
 */
#include "positions/street/passes/piece_joins.h"

#include "features/connection/street_map.h"

namespace pondra {
namespace {

using Points = TestMap::Points;
using testing::SizeIs;

TEST(JoinFeatureAtEnd, AddsALabelledCopyOnlyAtARecord) {
  StreetMap map;
  map.Street({{10, 52}, {52, 52}});
  map.Street({{52, 52}, {92, 52}});
  map.Street({{92.02, 52}, {130, 52}});
  Eng& eng = map.Junctions(ConnectionMode::AllVertices);
  EXPECT_EQ(JoinFeatureAtEnd(eng, {2, FeatureEnd::Last}, {3, FeatureEnd::First}), 0);
  EXPECT_EQ(FeatureCount(eng), 3);

  // The ends are named from street 2 to street 1, yet the new line starts with street 1 and keeps
  // the shared point once.
  EXPECT_EQ(JoinFeatureAtEnd(eng, {2, FeatureEnd::First}, {1, FeatureEnd::Last}), 1);
  ASSERT_THAT(ActiveLines(eng), SizeIs(4));
  EXPECT_EQ(ActiveLines(eng).back(), (Points{{10, 52}, {52, 52}, {92, 52}}));
  EXPECT_DOUBLE_EQ(LabelDim(eng, NthLabelOfFeature(eng, 4, 1), DimX::TextWidth), 3 * test_font::c_width);

  // The ends still meet at 52, so the missing record alone makes this join fail.
  eng.connectionState().records.clear();
  EXPECT_EQ(JoinFeatureAtEnd(eng, {1, FeatureEnd::Last}, {2, FeatureEnd::First}), 0);
  EXPECT_EQ(FeatureCount(eng), 4);
}

}  // namespace
}  // namespace pondra

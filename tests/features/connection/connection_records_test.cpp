/*
 * Checks the records of places where features meet: how they are found, what they list and how
 * they follow a join. Each test draws streets, has the map build the junctions, and then looks up
 * a record by feature and vertex number, where 0 means that none exists. With all vertices in use,
 * a reference is positive for a way that follows the feature's own direction and negative for one
 * against it. With ends only, the references carry no sign.
 */
#include "features/connection/connection_records.h"

#include <map>
#include <random>
#include <utility>

#include "street_map.h"

namespace pondra {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAreArray;

TEST(ConnectionRecords, ListTheWaysOutOfAJunction) {
  StreetMap map;
  map.Street({{10, 50}, {50, 50}, {90, 50}});
  map.Street({{50, 90}, {50, 50}});
  map.AddLine({{90, 50}, {90, 90}}, u"Brook");
  map.Street({{300, 300}, {350, 300}, {350, 350}, {300, 300}});
  Eng& eng = map.Junctions(ConnectionMode::AllVertices);
  // At (50, 50) street 1 passes through and is listed both ways, while street 2 ends there and can
  // be left only backwards.
  EXPECT_THAT(ReferencesOf(eng, FindConnectionRecordAtVertex(eng, 2, 2)), ElementsAre(1, -1, -2));
  EXPECT_THAT(ReferencesOf(eng, FindConnectionRecordAtVertex(eng, 1, 3)), ElementsAre(-1, 3));
  // A ring is listed twice with the same sign, although its last vertex would otherwise give -4.
  EXPECT_THAT(ReferencesOf(eng, FindConnectionRecordAtVertex(eng, 4, 4)), ElementsAre(4, 4));
  EXPECT_EQ(FindConnectionRecordAtVertex(eng, 1, 1), 0);
  // The last argument limits the search to a span of record numbers. The place is held by record
  // 1, so a search from 2 to 3 misses it.
  EXPECT_EQ(FindConnectionRecordInRange(eng, 1, 2, {1, 1}), 1);
  EXPECT_EQ(FindConnectionRecordInRange(eng, 1, 2, {2, 3}), 0);

  // Among the ends of streets alone, only the ring is left.
  FindConnectionCandidates(eng, PlacementKind::Street, ConnectionMode::EndsOnly);
  ASSERT_EQ(eng.connectionState().records.size(), 1u);
  EXPECT_THAT(ReferencesOf(eng, 1), ElementsAre(4, 4));
}

TEST(ConnectionRecords, MatchWithinAHundredthInsideOneSlice) {
  StreetMap map;
  map.Street({{10, 12}, {52, 12}});
  // 0.005 from the end of street 1, which matches. Street 3 starts 0.02 from that end and 0.015
  // from this one, which does not.
  map.Street({{52.005, 12}, {90, 12}});
  map.Street({{52.02, 12}, {52, 40}});
  map.Street({{10, 112}, {49.998, 112}});
  // Only 0.004 from the end of street 4, but on the other side of x = 50. The record is found from
  // street 4 and not from here.
  map.Street({{50.002, 112}, {90, 112}});
  const Eng& eng = map.Junctions(ConnectionMode::EndsOnly);
  EXPECT_THAT(ReferencesOf(eng, FindConnectionRecordAtVertex(eng, 2, 1)), ElementsAre(1, 2));
  EXPECT_EQ(FindConnectionRecordAtVertex(eng, 3, 1), 0);
  EXPECT_NE(FindConnectionRecordAtVertex(eng, 4, 2), 0);
  EXPECT_EQ(FindConnectionRecordAtVertex(eng, 5, 1), 0);

  // Coordinates far outside the map still yield a cell instead of an index out of range.
  EXPECT_EQ(SliceCellOf(eng, {-3, 1e12}).key(), 100);
}

TEST(ConnectionRecords, AgreeWithAPlainSearchAcrossTheGrid) {
  using Node = std::pair<int, int>;
  const auto pointOf = [](Node node) { return Point2D{12.0 + 40 * node.first, 12.0 + 40 * node.second}; };

  for (const ConnectionMode mode : {ConnectionMode::EndsOnly, ConnectionMode::AllVertices}) {
    StreetMap map;
    // The fixed seed draws the same streets for both modes and on every run.
    std::mt19937 random(7);
    std::map<Node, std::vector<int>> ways;
    std::map<Node, std::vector<std::pair<int, int>>> vertices;
    for (int iftr = 1; iftr <= 150;) {
      std::array<Node, 3> nodes;
      for (Node& node : nodes) node = {random() % 12, random() % 12};
      // Tries again with the same street number, as `iftr` advances only once a street is added.
      if (nodes[0] == nodes[1] || nodes[1] == nodes[2] || nodes[0] == nodes[2]) continue;
      map.Street({pointOf(nodes[0]), pointOf(nodes[1]), pointOf(nodes[2])});
      for (const int vertex : {1, 2, 3}) {
        if (mode == ConnectionMode::EndsOnly && vertex == 2) continue;
        const Node node = nodes[vertex - 1];
        vertices[node].emplace_back(iftr, vertex);
        // Vertex 1 leads out forwards, vertex 3 backwards and vertex 2 both ways: the middle of
        // street 5 adds 5 and -5.
        if (mode == ConnectionMode::EndsOnly || vertex < 3) ways[node].push_back(iftr);
        if (mode == ConnectionMode::AllVertices && vertex > 1) ways[node].push_back(-iftr);
      }
      ++iftr;
    }

    const Eng& eng = map.Junctions(mode);
    size_t numJunctions = 0;
    for (const auto& [node, meeting] : vertices) {
      // Looks the place up from the last vertex that came to it, so the search has to work for a
      // later street too.
      const int record = FindConnectionRecordAtVertex(eng, meeting.back().first, meeting.back().second);
      ASSERT_EQ(record != 0, meeting.size() > 1);
      if (record == 0) continue;
      ++numJunctions;
      EXPECT_THAT(ReferencesOf(eng, record), UnorderedElementsAreArray(ways[node]));
    }
    // Catches surplus records, which the lookups by vertex would not notice.
    EXPECT_EQ(eng.connectionState().records.size(), numJunctions);
  }
}

TEST(ConnectionRecords, FollowAJoinAndItsUndoing) {
  StreetMap map;
  map.Street({{10, 50}, {50, 50}, {90, 50}});
  map.Street({{90, 50}, {130, 50}});
  map.Street({{50, 50}, {50, 90}});
  Eng& eng = map.Junctions(ConnectionMode::AllVertices);
  const int side = FindConnectionRecordAtVertex(eng, 1, 2);
  const int joint = FindConnectionRecordAtVertex(eng, 1, 3);

  // The renumbering overwrites references in place, so the state has to be saved before it.
  SaveConnectionState(eng);
  RenumberJoinedFeatureRefs(eng, 9, 1, 2, joint);
  // The new number replaces 1 and 2 at each junction along the joined street, not just at the
  // joint, and keeps both directions. Street 3 stays as it is.
  EXPECT_THAT(ReferencesOf(eng, side), ElementsAre(9, -9, 3));
  EXPECT_THAT(ReferencesOf(eng, joint), ElementsAre(9, -9));
  RestoreConnectionState(eng);
  EXPECT_THAT(ReferencesOf(eng, joint), ElementsAre(-1, 2));
}

}  // namespace
}  // namespace pondra

#pragma once

#include <gmock/gmock.h>

#include <string_view>
#include <vector>

#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_store.h"
#include "features/connection/connection_search.h"
#include "run/stage_brackets.h"
#include "support/point_matchers.h"
#include "support/test_map.h"
#include "text/measure/label_dimensions.h"

namespace pondra {

/// A map of streets that the load leaves as they are given: features and labels are numbered in the order of adding.
class StreetMap : public TestMap {
 public:
  explicit StreetMap(const Envelope& bounds = c_defaultBounds) : TestMap(bounds) { eng().SetConnection(false); }

  TestFeature& Street(const Points& line, std::u16string_view name = u"Elm", double width = c_lineWidth) {
    return AddStreet(line, name).SetSymbol(eng().CreateLineSymbol(width, PondraEngine::LineSymbolCode::Plain, 0.0, 0));
  }

  /// Runs up to the rasterisation, but joins no streets on the way, and finds the junctions.
  Eng& Junctions(ConnectionMode mode) {
    Eng& engine = RunThrough(ProcessNumber::None);
    BEGIN_PROCESSES_ST(engine);
    END_PROCESSES_ST(engine);
    BEGIN_PROCESSES_PL(engine);
    LABEL_DIMENSIONS(engine);
    FindConnectionCandidates(engine, PlacementKind::Street, mode);
    return engine;
  }
};

/// The vertices of each active feature, in the order of their numbers.
inline std::vector<TestMap::Points> ActiveLines(const Eng& eng) {
  std::vector<TestMap::Points> lines;
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    if (IsFeatureActive(eng, iftr)) lines.push_back(VerticesOf(FeatureCoordArrays(eng, iftr)));
  }
  return lines;
}

inline std::vector<int> ReferencesOf(const Eng& eng, int record) {
  std::vector<int> references;
  for (const ConnectionMember member : ConnectionMembers(eng, record)) references.push_back(member.reference);
  return references;
}

}  // namespace pondra

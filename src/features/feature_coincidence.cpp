/*
 * Looks for an area, among those whose labels may overrun them, that has an edge in common with
 * another feature. The edges of these areas go into one sorted list, in which the edges of all
 * features are then looked up, forwards and backwards. The areas are finally checked in the order
 * of their labels, up to the first shared one.
 */
#include "features/feature_coincidence.h"

#include <algorithm>
#include <compare>
#include <tuple>
#include <vector>

#include "engine/run/quality_settings.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "features/feature_filter.h"
#include "geometry/path/path.h"

namespace pondra {
namespace {

constexpr int32_t c_testedMark = 1;

/// A directed edge of a feature. Edges are equal when their symbol widths and both their ends are so exactly.
struct DrawnEdge {
  double symbolWidth = 0.0;
  Point2D start;
  Point2D end;
  int iftr = 0;

  // The feature number is left out, so that edges of different features at the same place compare
  // equal and one lookup finds them all.
  auto Key() const { return std::tie(symbolWidth, start.x, start.y, end.x, end.y); }
  bool operator<(const DrawnEdge& other) const { return Key() < other.Key(); }
};

/// The areas whose labels may overrun them, each once, in the order of their labels.
std::vector<int> OverrunAreas(const Eng& eng) {
  std::vector<int> areas;
  PerItemVector<bool> listed(FeatureCount(eng));
  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (!IsLabelProcessed(eng, ilab) || LabelFeatureKind(eng, ilab) != PlacementKind::Area) continue;
    const int iftr = LabelFeatureIndex(eng, ilab);
    // An area with several labels is listed at the first one that allows an overrun.
    if (rprm_rb_lab_ovr_max(eng, ilab) > 0.0 && !listed[iftr]) {
      listed[iftr] = true;
      areas.push_back(iftr);
    }
  }
  return areas;
}

std::vector<DrawnEdge> SortedEdges(const Eng& eng, const std::vector<int>& features) {
  std::vector<DrawnEdge> edges;
  for (const int iftr : features) {
    const double symbolWidth = rprm_rb_ftr_sym_wid(eng, iftr);
    const CoordArrays vertices = FeatureCoordArrays(eng, iftr).coords();
    for (int vertex = 1; vertex < vertices.Size(); ++vertex) {
      edges.push_back({symbolWidth, vertices[vertex - 1], vertices[vertex], iftr});
    }
  }
  // `std::equal_range` needs the list in the order of this same `operator<`.
  std::stable_sort(edges.begin(), edges.end());
  return edges;
}

/// By feature number, whether another feature runs along one of its `edges`, in either direction.
PerItemVector<bool> FindSharedEdges(const Eng& eng, const std::vector<DrawnEdge>& edges) {
  PerItemVector<bool> shared(FeatureCount(eng));
  const auto noteEqualEdges = [&](const DrawnEdge& edge) {
    const auto [first, last] = std::equal_range(edges.begin(), edges.end(), edge);
    for (auto equal = first; equal != last; ++equal) {
      // An edge of a listed area also finds itself, which must not count. The flag goes to the
      // listed area, not to the feature whose edge is looked up.
      if (equal->iftr != edge.iftr) shared[equal->iftr] = true;
    }
  };

  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    const double symbolWidth = rprm_rb_ftr_sym_wid(eng, iftr);
    const CoordArrays vertices = FeatureCoordArrays(eng, iftr).coords();
    // In a closed ring of 5 points the last repeats the first, so this is 3: the way back from
    // vertex 0 leads to vertex 3, and the repeated point starts no edge.
    const int beforeClosing = vertices.Size() - 2;
    for (int vertex = 0; vertex <= beforeClosing; ++vertex) {
      const int previous = vertex == 0 ? beforeClosing : vertex - 1;
      noteEqualEdges({symbolWidth, vertices[vertex], vertices[vertex + 1], iftr});
      noteEqualEdges({symbolWidth, vertices[vertex], vertices[previous], iftr});
    }
  }
  return shared;
}

}  // namespace

bool FeatureCoincidenceTest(Eng& eng) {
  if (!eng.quality().lqlt_fco) return false;
  SetAllFeatureMarks(eng, 0);

  const std::vector<int> areas = OverrunAreas(eng);
  if (areas.empty()) return false;
  const PerItemVector<bool> shared = FindSharedEdges(eng, SortedEdges(eng, areas));
  for (const int iftr : areas) {
    if (shared[iftr]) return true;
    // When a shared area ends the test, it and the areas after it keep the mark 0.
    SetFeatureMark(eng, iftr, c_testedMark);
  }
  return false;
}

}  // namespace pondra

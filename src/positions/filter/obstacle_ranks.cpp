#include "positions/filter/obstacle_ranks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "engine/records/corner_state.h"
#include "engine/records/current_label_state.h"
#include "engine/records/filter_scratch.h"
#include "engine/records/generation_state.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_forms.h"
#include "features/obstacles/near_obstacles.h"
#include "layout/measures/distance_cutoffs.h"
#include "layout/measures/label_distances.h"
#include "model/features/feature.h"
#include "model/features/feature_tables.h"
#include "positions/area/outside/area_point_filters.h"
#include "positions/filter/filter_step.h"
#include "positions/point/symbol_clearance.h"
#include "raster/cost/position_cost.h"
#include "text/measure/alignment.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

constexpr int32_t c_topPriority = 1;

// The ranks of a position near a point symbol, by which of the symbol's buffer and the label's offset it is within.
constexpr int c_rankWithinTheirSum = 1;
constexpr int c_rankWithinOffset = 2;
constexpr int c_rankJustBeyondBuffer = 3;
constexpr int c_rankWithinBuffer = 4;
constexpr int c_rankWithinBoth = 5;

/// The gap that the generator left between the current label and its own feature at this position.
double OffsetOfPosition(Eng& eng, int ilab, int ipos) {
  const RegenerationMode step{static_cast<int8_t>(LoadPositionOffset(eng, ilab, ipos))};
  const CurrentLabelBlock& block = eng.currentLabel().block;
  if (step == RegenerationMode::First) return block.minOffset;
  if (step == RegenerationMode::PointFilter) return block.alternativeOffset;
  return block.minOffset + block.offsetIncrement;
}

bool StandsBesideItsPoint(const Eng& eng, int ilab) {
  return LabelFeatureKind(eng, ilab) == PlacementKind::Point && LabelAlgOrDefault(eng, ilab) != c_alignCentredOnPoint;
}

/// The label of a feature that has no weight of its own ignores the buffers of others.
bool RespectsBuffers(const Eng& eng, int ilab) { return !iprm_rb_ftr_sup(eng, LabelFeatureIndex(eng, ilab)); }

/// Looks up once what every position of the label needs to know of the symbols.
void DescribeNearSymbols(Eng& eng, int ilab, NearFeatures points) {
  const bool buffered = StandsBesideItsPoint(eng, ilab) && RespectsBuffers(eng, ilab);
  const int32_t priority = Lab_Priority(eng, ilab);

  std::vector<NearSymbol>& symbols = eng.filterScratch().nearSymbols;
  symbols.clear();
  for (const int iftr : points) {
    symbols.push_back({.iftr = iftr,
                       .point = FeatureFirstPoint(eng, iftr),
                       .radius = 0.5 * rprm_rb_ftr_sym_wid(eng, iftr),
                       .buffer = buffered ? rprm_rb_ftr_buf(eng, iftr) : 0.0,
                       .moreImportant = Lab_Priority(eng, 0, iftr) < priority});
  }
}

int RankOfSymbolClearance(const Eng& eng, int ilab, const NearSymbol& symbol, double offset, double clearance) {
  if (clearance >= symbol.buffer + offset) return 0;
  if (clearance < symbol.buffer) {
    if (symbol.moreImportant) return RejectionRank(eng, ilab);
    return clearance < offset ? c_rankWithinBoth : c_rankWithinBuffer;
  }
  if (symbol.buffer >= offset) return c_rankJustBeyondBuffer;
  return clearance < offset ? c_rankWithinOffset : c_rankWithinTheirSum;
}

bool ReachesSearchBox(const Eng& eng, const NearSymbol& symbol, double offset) {
  const double reach = symbol.buffer + symbol.radius + offset;
  return EnvelopesOverlapInclusive(GrowEnvelope(EnvelopeFromPoint(symbol.point), reach, reach),
                                   eng.corners().g_searchBox);
}

bool CoversNoFeature(Eng& eng, int ilab, int ipos) {
  return RasterScoreTrialPosition(eng, ilab, ipos, {.mode = ScoreMode::Features, .cutoff = 1}).featureSum == 0;
}

/// The worst rank that one of `nearSymbols` gives the position, or the first that is `limit` or worse.
int RankPositionAgainstPointSymbols(Eng& eng, int ilab, int ipos, int limit) {
  LazyLayout layout(eng, ilab, ipos, OutlineCase::Scoring);
  if (LabelFeatureKind(eng, ilab) == PlacementKind::Street && CoversNoFeature(eng, ilab, ipos)) return 0;
  const double offset = StandsBesideItsPoint(eng, ilab) ? OffsetOfPosition(eng, ilab, ipos) : 0.0;

  // The label's parts are read once for all the symbols, when the first of them comes near.
  std::optional<LabelPartsDistances> toLabel;
  int rank = 0;
  for (const NearSymbol& symbol : eng.filterScratch().nearSymbols) {
    if (rank >= limit) break;
    const bool mayRaiseRank = symbol.moreImportant || rank < c_rankWithinBoth;
    if (!mayRaiseRank || !ReachesSearchBox(eng, symbol, offset)) continue;

    layout.Build(OutlineCase::Placing);
    if (!toLabel) toLabel.emplace(eng, ilab, ipos);
    eng.distanceCutoffs() = {std::min(symbol.buffer, offset), symbol.buffer + offset};
    const double clearance = MeasureSymbolToLabel(eng, symbol.iftr, ClearanceMode::Graded, *toLabel);
    rank = std::max(rank, RankOfSymbolClearance(eng, ilab, symbol, offset, clearance));
  }
  return rank;
}

/// One rank worse for each of these distances that a clearance of 0 or more falls short of.
int RankOfAreaClearance(double buffer, double offset, double clearance) {
  const std::array wanted{buffer + offset, 0.75 * buffer + offset, 0.5 * buffer + offset, offset, 0.5 * offset};
  return static_cast<int>(std::ranges::count_if(wanted, [&](double distance) { return clearance < distance; }));
}

/// The box of a feature's vertices, when each of them is a number: only then do they all lie in it.
std::optional<Envelope> BoxOfFiniteVertices(const Eng& eng, int iftr) {
  const Path& vertices = FeatureObject(eng, iftr).geometry();
  if (vertices.count() == 0) return std::nullopt;
  Envelope box = c_emptyEnvelope;
  for (int vertex = 0; vertex < vertices.count(); ++vertex) {
    const Point2D point = vertices.Vertex(vertex);
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return std::nullopt;
    box = UnionEnvelope(box, point);
  }
  return box;
}

/// What every position of a label needs to know of an area near it. No feature moves, nor changes its kind, while
/// the positions of one label are filtered.
struct NearArea {
  int iftr = 0;
  double buffer = 0.0;                ///< Kept clear round it, unless the label ignores the buffers of others.
  std::optional<Envelope> vertexBox;  ///< See `BoxOfFiniteVertices`.
};

std::vector<NearArea> DescribeNearAreas(const Eng& eng, int ilab, NearFeatures areas) {
  const bool buffered = RespectsBuffers(eng, ilab);
  std::vector<NearArea> near;
  for (const int iftr : areas) {
    near.push_back({.iftr = iftr,
                    .buffer = buffered ? rprm_rb_ftr_buf(eng, iftr) : 0.0,
                    .vertexBox = BoxOfFiniteVertices(eng, iftr)});
  }
  return near;
}

/// Whether the clearance of an area from the label is certain to reach `wanted` without measuring its vertices: when
/// the box of its vertices lies at least that far from every cell of the label.
bool IsAreaSurelyClear(LabelPartsDistances& toLabel, const NearArea& area, double wanted) {
  return area.vertexBox && toLabel.IsSurelyAsFar(*area.vertexBox, wanted);
}

int RankPositionAgainstAreaPointObstacle(Eng& eng, int ilab, int ipos, std::span<const NearArea> areas) {
  LayOutForFilter(eng, ilab, ipos, OutlineCase::Placing);
  const double offset = OffsetOfPosition(eng, ilab, ipos);

  // The label's cells are read once for all the areas.
  LabelPartsDistances toLabel(eng, ilab, ipos);
  const bool plain = IsPlainRun(eng);

  int rank = 0;
  for (const NearArea& area : areas) {
    // Most areas near a label lie well clear of most of its positions.
    if (!plain && IsAreaSurelyClear(toLabel, area, area.buffer + offset)) continue;
    eng.distanceCutoffs() = {0.0, area.buffer + offset};
    const double clearance = ClearanceToFeature(eng, toLabel, area.iftr);
    if (clearance >= area.buffer + offset) continue;
    if (clearance < 0.0) return RejectionRank(eng, ilab);
    rank = std::max(rank, RankOfAreaClearance(area.buffer, offset, clearance));
  }
  return rank;
}

}  // namespace

void RankPositionsAgainstNearbyFeatures(Eng& eng, int ilab, FilterMode mode) {
  const NearFeatures points = CollectPointObstaclesNearPosition(eng, ilab);
  if (points.empty()) return;
  SelectCurrentLabel(eng, ilab);
  DescribeNearSymbols(eng, ilab, points);

  const int limit = Lab_Priority(eng, ilab) == c_topPriority ? c_rankWithinBoth : c_nearlyWorstRank;
  const FilterLayoutScope scope(eng, ilab);
  ForEachPositionToFilter(eng, ilab, mode, [&](int ipos, TrialPosition& position) {
    if (position.geomRank < c_worstRank)
      position.RaiseGeomRank(RankPositionAgainstPointSymbols(eng, ilab, ipos, limit));
  });
}

void RankPositionsAgainstAreaPointObstacles(Eng& eng, int ilab, FilterMode mode) {
  const NearFeatures areas = CollectAreaPointObstaclesNear(eng, ilab).features;
  if (areas.empty()) return;
  const std::vector<NearArea> nearAreas = DescribeNearAreas(eng, ilab, areas);

  const FilterLayoutScope scope(eng, ilab);
  ForEachPositionToFilter(eng, ilab, mode, [&](int ipos, TrialPosition& position) {
    if (!position.ftrAnchor.Exists())
      position.RaiseGeomRank(RankPositionAgainstAreaPointObstacle(eng, ilab, ipos, nearAreas));
  });
}

}  // namespace pondra

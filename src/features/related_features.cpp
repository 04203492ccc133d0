#include "features/related_features.h"

#include <algorithm>
#include <vector>

#include "engine/run/map_extent.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/features/feature_store.h"
#include "features/feature_filter.h"
#include "geometry/index/envelope_index.h"
#include "geometry/ring.h"
#include "model/features/area/area_feature.h"
#include "model/features/area/area_queries.h"
#include "model/features/area/prepared_areas.h"
#include "model/features/feature_order.h"
#include "model/features/feature_tables.h"

namespace pondra {
namespace {

/// The side test probes ever farther from a line's first segment, up to the segment's own length.
constexpr int c_numProbeSteps = 100;
constexpr double c_probeStep = 0.01;

void SetSideMark(Eng& eng, int iftr, SideMark mark) { SetFeatureMark(eng, iftr, static_cast<int32_t>(mark)); }

/// A line that only touches the map has been clipped to one vertex, and has no sides. A line that was joined into
/// another is gone from the map, and is nobody's twin.
std::vector<int> LinesWithSides(const Eng& eng) {
  std::vector<int> lines;
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    if (IsFeaturePurged(eng, iftr) || FeatureKind(eng, iftr) != PlacementKind::Line) continue;
    if (FeaturePointCount(eng, iftr) >= 2) lines.push_back(iftr);
  }
  return lines;
}

EnvelopeIndex IndexSpecialAreas(const Eng& eng) {
  EnvelopeIndex areas(eng.mapExtent(), IsPlainRun(eng));
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    if (IsSpecialArea(eng, iftr)) areas.Insert(FeatureEnvelope(eng, iftr), iftr);
  }
  return areas;
}

/// Pairs off identical lines in the order of their numbers. The last of an odd number stays unmarked.
void MarkTwins(Eng& eng, std::vector<int> lines) {
  std::ranges::stable_sort(lines, PathLess, [&](int iftr) -> const Path& { return FeatureCoordArrays(eng, iftr); });
  for (size_t second = 1; second < lines.size(); ++second) {
    if (!FeatureGeometriesEqual(eng, lines[second - 1], lines[second])) continue;
    SetSideMark(eng, lines[second - 1], SideMark::FirstOfTwins);
    SetSideMark(eng, lines[second], SideMark::SecondOfTwins);
    ++second;
  }
}

/// Vertices on the map's edge were made by clipping, so they need not be the area's.
bool RunsAlongOutline(const Eng& eng, int line, int area) {
  for (int vertex = 1; vertex <= FeaturePointCount(eng, line); ++vertex) {
    if (IsPointOnExtentBoundary(eng, FeatureVertex(eng, line, vertex))) continue;
    if (FindEqualVertex(eng, line, vertex, area) == 0) return false;
  }
  return true;
}

/// 0 unless the line borders exactly one of the areas.
int OnlyBorderedArea(const Eng& eng, int line, EnvelopeIndex& areas) {
  int bordered = 0;
  for (const int area : areas.Touching(FeatureEnvelope(eng, line))) {
    if (!RunsAlongOutline(eng, line, area)) continue;
    if (bordered != 0) return 0;
    bordered = area;
  }
  return bordered;
}

SideMark SideOfArea(Eng& eng, int line, int area) {
  PrepareAreaFeatureSlot(eng, area, 0);
  const auto isInArea = [&](Point2D point) {
    return EnvelopeContainsPoint(FeatureEnvelope(eng, area), point) && IsPointInAreaFeature(eng, area, point);
  };

  const Path& path = FeatureCoordArrays(eng, line);
  const Point2D middle = Midpoint(path.Vertex(0), path.Vertex(1));
  const Point2D leftwards = LeftNormal(path.SegmentDirection(0));
  const double stepLength = c_probeStep * path.SegmentLength(0);
  for (int step = 0; step <= c_numProbeSteps; ++step) {
    const Point2D offset = leftwards * (stepLength * step);
    const bool onLeft = isInArea(middle + offset);
    if (onLeft != isInArea(middle - offset)) return onLeft ? SideMark::AreaOnLeft : SideMark::AreaOnRight;
  }
  return SideMark::None;
}

Point2D AnchorPointOf(const Feature& feature) {
  const AreaFeature* area = AsArea(feature);
  return area ? area->storedCentroid() : feature.geometry().First();
}

}  // namespace

void FindDuplicateFeatures(Eng& eng) {
  SetAllFeatureMarks(eng, 0);
  const std::vector<int> lines = LinesWithSides(eng);
  MarkTwins(eng, lines);

  EnvelopeIndex areas = IndexSpecialAreas(eng);
  for (const int line : lines) {
    if (FeatureMark(eng, line) != 0) continue;
    if (const int area = OnlyBorderedArea(eng, line, areas)) SetSideMark(eng, line, SideOfArea(eng, line, area));
  }
  eng.preparedAreas().ReleaseSlots();
}

void AssignContainingFeature(Eng& eng) {
  EnvelopeIndex areas = IndexSpecialAreas(eng);
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    if (IsFeaturePurged(eng, iftr) || !IsAreaKind(FeatureKind(eng, iftr)) || IsSpecialArea(eng, iftr)) continue;
    const Point2D anchor = AnchorPointOf(FeatureObject(eng, iftr));
    for (const int area : areas.Touching(EnvelopeFromPoint(anchor))) {
      if (LocatePointInCoordRing(anchor, FeatureCoordArrays(eng, area)) == RingLocation::Outside) continue;
      SetFeatureMark(eng, iftr, area);
      break;
    }
  }
}

}  // namespace pondra

#include "features/shared_boundaries.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/labels/label_marks.h"
#include "engine/labels/label_pair_state.h"
#include "engine/run/callbacks.h"
#include "engine/store/chosen_position.h"
#include "engine/store/features/feature_neighbours.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_registration.h"
#include "geometry/path/path_walk.h"
#include "geometry/tolerance.h"
#include "layout/path/base_path.h"
#include "model/features/feature_tables.h"
#include "model/style/area_placement_properties.h"
#include "model/style/symbol_properties.h"
#include "support/numeric.h"
#include "text/measure/alignment.h"
#include "text/measure/label_dimensions.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

/// A stretch along a repeated boundary leaves this share of its interval's free room at each end.
constexpr double c_freeShareAtEnd = 0.25;

int FirstLabelOf(const Eng& eng, int iftr) { return NthLabelOfFeature(eng, iftr, 1); }

bool IsLabelledAlongBoundary(const Eng& eng, int iftr) {
  if (!IsFeatureActive(eng, iftr) || FeatureKind(eng, iftr) != PlacementKind::Area) return false;
  const int ilab = FirstLabelOf(eng, iftr);
  return FeatureLabelCount(eng, iftr) == 1 && IsLabelActive(eng, ilab) &&
         LabelAlgOrDefault(eng, ilab) == c_alignAlongBoundary;
}

bool AreLabelledAlike(const Eng& eng, int first, int second) {
  return Lab_Properties(eng, FirstLabelOf(eng, first)) == Lab_Properties(eng, FirstLabelOf(eng, second)) &&
         FeatureObject(eng, first).symbol()->IsEqual(*FeatureObject(eng, second).symbol());
}

/// The pairs of these areas whose envelopes meet, in the order of their numbers.
std::vector<std::pair<int, int>> PairsThatMayTouch(const Eng& eng, std::vector<int> areas) {
  std::ranges::stable_sort(areas, {}, [&](int iftr) { return FeatureEnvelope(eng, iftr).xmin; });
  std::vector<std::pair<int, int>> pairs;
  for (auto left = areas.begin(); left != areas.end(); ++left) {
    const Envelope& box = FeatureEnvelope(eng, *left);
    for (auto right = left + 1; right != areas.end(); ++right) {
      const Envelope& other = FeatureEnvelope(eng, *right);
      if (!RangesOverlapTol(other.xmin, box.xmax, other.xmax, box.xmin)) break;
      if (RangesOverlapTol(other.ymin, box.ymax, other.ymax, box.ymin)) pairs.emplace_back(std::minmax(*left, *right));
    }
  }
  std::ranges::sort(pairs);
  return pairs;
}

/// The run that begins at index `start` of `first`, with the first vertex of `second` that gives one.
std::optional<SharedRun> SharedRunFrom(const Path& first, int start, const Path& second) {
  const auto coincide = [&](int index, int otherIndex) {
    return index < first.count() && otherIndex >= 0 && otherIndex < second.count() &&
           PointsCoincide(first.Vertex(index), second.Vertex(otherIndex));
  };
  for (int otherStart = 0; otherStart < second.count(); ++otherStart) {
    if (!coincide(start, otherStart)) continue;
    for (const int direction : {1, -1}) {
      int segments = 0;
      while (coincide(start + segments + 1, otherStart + (segments + 1) * direction)) ++segments;
      if (segments == 0) continue;
      const int otherLow = std::min(otherStart, otherStart + segments * direction);
      return SharedRun{{start + 1, start + segments + 1}, {otherLow + 1, otherLow + segments + 1}};
    }
  }
  return std::nullopt;
}

double LengthOfVertices(const Path& path, NumberRange vertices) {
  return CoordArraysLength(path.coords().Slice(vertices.first - 1, vertices.last - vertices.first + 1));
}

/// Gives a label one copy after another along its area's outline.
class BoundaryWalk {
 public:
  /// `direction` is 1 to walk from `vertex` with the outline, and -1 against it.
  BoundaryWalk(Eng& eng, int ilab, int vertex, double direction)
      : m_eng(eng),
        m_ilab(ilab),
        m_outline(FeatureCoordArrays(eng, LabelFeatureIndex(eng, ilab))),
        m_direction(direction),
        m_position{vertex - 1, 0.0} {}

  /// Passes one interval: a gap, the stretch that is labelled, and another gap.
  void LabelNextInterval(double gap, double stretch) {
    PathPosition start = Advance(gap);
    PathPosition end = Advance(stretch);
    Advance(gap);
    if (m_direction < 0.0) std::swap(start, end);
    AddSplitPartLabel(m_eng, m_ilab, start.segment + 1, end.segment + 1, start.fraction, end.fraction);
  }

 private:
  PathPosition Advance(double distance) { return m_position = m_outline.MoveAlong(m_position, m_direction * distance); }

  Eng& m_eng;
  int m_ilab;
  const Path& m_outline;
  double m_direction;
  PathPosition m_position;
};

/// How many more labels an area may be given along its boundaries, beside its own, which they replace.
int RoomForBoundaryLabels(const Eng& eng, int iftr) {
  return std::max(c_maxLabelsPerFeature - (FeatureLabelCount(eng, iftr) - 1), 0);
}

void LabelSharedRun(Eng& eng, int first, int second, const SharedRun& run) {
  // An area holds no more labels than any feature, however long its edges, small its labels and their spacing, or
  // many its neighbours: those that come later find it full.
  const int room = std::min(RoomForBoundaryLabels(eng, first), RoomForBoundaryLabels(eng, second));
  if (room == 0) return;

  const int firstLabel = FirstLabelOf(eng, first);
  const int secondLabel = FirstLabelOf(eng, second);
  const double spacing = Lab_AreaProperties(eng, firstLabel)->areaDistance;
  const double width =
      std::max(LabelDim(eng, firstLabel, DimX::TextWidth), LabelDim(eng, secondLabel, DimX::TextWidth));
  const double length = LengthOfVertices(FeatureCoordArrays(eng, first), run.onFirst);
  const int numIntervals = spacing > 0.0 ? std::min(TruncateToInt(length / (width + spacing)), room) : 1;
  if (numIntervals < 2) {
    AddSplitPartLabel(eng, firstLabel, run.onFirst.first, run.onFirst.last, 0.0, 0.0);
    AddSplitPartLabel(eng, secondLabel, run.onSecond.first, run.onSecond.last, 0.0, 0.0);
    return;
  }

  // Both outlines run clockwise, and so in opposite directions along what they share.
  BoundaryWalk alongFirst(eng, firstLabel, run.onFirst.first, 1.0);
  BoundaryWalk alongSecond(eng, secondLabel, run.onSecond.last, -1.0);
  const double freeRoom = length / numIntervals - width;
  const double gap = c_freeShareAtEnd * freeRoom;
  const double stretch = width + (freeRoom - 2.0 * gap);
  for (int interval = 0; interval < numIntervals; ++interval) {
    alongFirst.LabelNextInterval(gap, stretch);
    alongSecond.LabelNextInterval(gap, stretch);
  }
}

}  // namespace

void AddSplitPartLabel(Eng& eng, int model, int startVertex, int endVertex, double startFraction, double endFraction) {
  const int ilab = CreateFeatureLabel(eng, model);
  eng.labelPairs().m_pairedLabelLast = ilab;
  CacheLabelFlags(eng, ilab);
  MeasureLabel(eng, ilab);
  SetLabelLinePositions(eng, ilab, startVertex, endVertex, startFraction, endFraction);
  ResetLabelPlacementState(eng, ilab);
}

std::optional<SharedRun> FindLongestSharedRun(const Eng& eng, int first, int second) {
  const Path& outline = FeatureCoordArrays(eng, first);
  const Path& otherOutline = FeatureCoordArrays(eng, second);
  const Envelope nearOther = GrowEnvelope(otherOutline.Envelope(), c_hundredthTolerance, c_hundredthTolerance);

  std::optional<SharedRun> longest;
  double longestLength = 0.0;
  for (int index = 0; index < outline.count(); ++index) {
    if (!EnvelopeContainsPoint(nearOther, outline.Vertex(index))) continue;
    const std::optional<SharedRun> run = SharedRunFrom(outline, index, otherOutline);
    if (!run) continue;
    if (const double length = LengthOfVertices(outline, run->onFirst); length > longestLength) {
      longest = run;
      longestLength = length;
    }
    index = run->onFirst.last - 1;
  }
  return longest;
}

void LabelSharedAreaBoundaries(Eng& eng) {
  std::vector<int> areas;
  for (int iftr = 1; iftr <= FeatureCount(eng); ++iftr) {
    if (!IsLabelledAlongBoundary(eng, iftr)) continue;
    areas.push_back(iftr);
    CheckHalt(eng);
  }

  for (const auto& [first, second] : PairsThatMayTouch(eng, areas)) {
    if (!AreLabelledAlike(eng, first, second)) continue;
    if (const auto run = FindLongestSharedRun(eng, first, second)) LabelSharedRun(eng, first, second, *run);
  }
  for (const int iftr : areas) SetLabelMark(eng, FirstLabelOf(eng, iftr), c_dropMark);
}

}  // namespace pondra

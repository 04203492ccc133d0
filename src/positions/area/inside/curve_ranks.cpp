#include "positions/area/inside/curve_ranks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/records/corner_state.h"
#include "engine/store/label_parameters.h"
#include "layout/label_geometry.h"
#include "model/features/area/prepared_areas.h"
#include "positions/filter/filter_step.h"
#include "raster/area/local_area_grid.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/area/local_grid_queries.h"
#include "raster/area/local_window_scope.h"
#include "support/percent.h"
#include "text/measure/alignment.h"

namespace pondra {
namespace {

/// The `zoneId` of the horizontal positions of a curved label, and their rank when they are only the second choice.
constexpr int c_horizontalZone = 1;
constexpr int c_secondChoiceRank = 2;

enum class Family { First = 1, Second = 2 };

/// Straight text of the second family must be longer than the shortest of: this share of that family's longest curve,
/// this share of the working extent, and the first family's longest curve.
constexpr double c_shareOfLongestCurve = 0.95;
constexpr double c_shareOfExtent = 0.5;

/// The first family loses one rank for each of these that its size, relative to the second's, falls below.
constexpr std::array c_sizeRatioSteps{1.0, 0.75, 0.5};

struct FamilyMeasures {
  int count = 0;
  double size = 0.0;     ///< The geometric mean of its last position's width and height percentages.
  double longest = 0.0;  ///< The largest `CrvLenNorm`.
};

bool IsCurvedAreaLabel(const Eng& eng, int ilab) {
  return TextFormOf(LabelAlgOrDefault(eng, ilab)) == TextForm::Curved;
}

template <class Visit>
void ForEachCurveOf(const Eng& eng, int ilab, FilterMode mode, Family family, Visit visit) {
  ForEachPositionToFilter(eng, ilab, mode, [&](int ipos, TrialPosition& position) {
    if (position.crvId == 1 && TruncateToInt(position.psnId) == static_cast<int>(family)) visit(ipos, position);
  });
}

FamilyMeasures MeasureFamily(const Eng& eng, int ilab, FilterMode mode, Family family) {
  FamilyMeasures measures;
  ForEachCurveOf(eng, ilab, mode, family, [&](int, const TrialPosition& position) {
    ++measures.count;
    measures.size = std::sqrt(double{position.rdcFactor.width} * position.rdcFactor.height);
    measures.longest = std::max<double>(measures.longest, position.curve->CrvLenNorm);
  });
  return measures;
}

void RejectShortStraightPositions(const Eng& eng, int ilab, FilterMode mode, double threshold) {
  ForEachPositionToFilter(eng, ilab, mode, [&](int, TrialPosition& position) {
    const bool isOfSecondFamily = position.psnId == static_cast<float>(Family::Second);
    if (position.crvId == 0 && isOfSecondFamily && position.curve->CrvLenNorm <= threshold) {
      position.geomRank = c_worstRank;
    }
  });
}

/// Of the characters that are laid out: 0 when all lie on the area's deepest cells, 1 when all lie outside it.
double MeanShallowness(const Eng& eng) {
  const LocalAreaGrid& grid = eng.localAreaGrid();
  const double outlineCost = GridWindowMaximum(grid.work, grid.window);
  const CornerArrays& corners = eng.corners();
  double sum = 0.0;
  for (int index = 0; index < corners.CellCount(); ++index) {
    const Quad character = corners.CellAt(index * Quad::c_numCorners);
    const Point2D centre = Midpoint(character[0], character[2]);
    const bool isInside = PointInAreaGrid(eng, centre) == GridCoverage::Inside;
    sum += isInside ? (grid.work[RasterCellOf(eng, centre)] - 1) / outlineCost : 1.0;
  }
  return QuotientOrZero(sum, corners.CellCount());
}

bool IsPositionTooShallow(Eng& eng, int ilab, int ipos, double firstSize, double secondSize) {
  if (secondSize <= firstSize) return true;
  BuildLabelGeometry(eng, ilab, OutlineCase::Placing, ipos);
  return (MeanShallowness(eng) + 1.0) * firstSize >= secondSize;
}

/// Tells whether any position of the second family is left.
bool RejectShallowPositions(Eng& eng, int ilab, FilterMode mode, double firstSize, double secondSize) {
  const int iftr = LabelFeatureIndex(eng, ilab);
  PrepareAreaFeatureSlot(eng, iftr, 0);
  BuildAreaLabelRaster(eng, iftr);
  const LocalWindowScope localWindow(eng, iftr);

  bool anyLeft = false;
  ForEachCurveOf(eng, ilab, mode, Family::Second, [&](int ipos, TrialPosition& position) {
    if (IsPositionTooShallow(eng, ilab, ipos, firstSize, secondSize)) position.geomRank = c_worstRank;
    if (position.geomRank != c_worstRank) anyLeft = true;
  });
  return anyLeft;
}

void WeighFamilies(Eng& eng, int ilab, FilterMode mode, const FamilyMeasures& first, const FamilyMeasures& second) {
  // A curve that is more than twice as long counts as larger text.
  const bool isFarLonger = first.size < second.size && 2.0 * first.longest < second.longest;
  const double secondSize = isFarLonger ? (second.longest / first.longest - 1.0) * second.size : second.size;
  if (!RejectShallowPositions(eng, ilab, mode, first.size, secondSize)) return;

  const double ratio = QuotientOrZero(first.size, secondSize);
  const auto rank =
      static_cast<int>(std::ranges::count_if(c_sizeRatioSteps, [=](double step) { return ratio < step; }));
  ForEachCurveOf(eng, ilab, mode, Family::First, [=](int, TrialPosition& position) { position.RaiseGeomRank(rank); });
}

}  // namespace

void RankCurvedAreaPositionsByZone(Eng& eng, int ilab, FilterMode mode) {
  if (!IsCurvedAreaLabel(eng, ilab) || iprm_rb_lab_alg_cnt_crv(eng, ilab) != CentredCurveMode::PreferCurved) return;
  ForEachPositionToFilter(eng, ilab, mode, [](int, TrialPosition& position) {
    if (position.zoneId == c_horizontalZone) position.RaiseGeomRank(c_secondChoiceRank);
  });
}

void RankCurvedAreaPositionsByFit(Eng& eng, int ilab, FilterMode mode) {
  if (!IsCurvedAreaLabel(eng, ilab)) return;
  const FamilyMeasures first = MeasureFamily(eng, ilab, mode, Family::First);
  const FamilyMeasures second = MeasureFamily(eng, ilab, mode, Family::Second);
  RejectShortStraightPositions(eng, ilab, mode,
                               std::min({c_shareOfLongestCurve * second.longest, c_shareOfExtent, first.longest}));
  if (first.count > 0 && second.count > 0) WeighFamilies(eng, ilab, mode, first, second);
  eng.preparedAreas().ReleaseSlots();
}

}  // namespace pondra

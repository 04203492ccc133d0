#include "positions/area/outside/side_of_area.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/records/current_label_state.h"
#include "engine/records/filter_scratch.h"
#include "engine/run/quality_settings.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "engine/store/position_accessors.h"
#include "engine/store/position_forms.h"
#include "geometry/angle.h"
#include "layout/corner_arrays.h"
#include "layout/label_geometry.h"
#include "layout/measures/label_measures.h"
#include "layout/shape_cache_state.h"
#include "model/features/area/area_queries.h"
#include "model/features/feature_tables.h"
#include "model/style/placement_settings.h"
#include "positions/area/inside/area_filters.h"
#include "positions/area/outside/area_point_frame.h"
#include "positions/filter/feature_contact.h"
#include "positions/point/position_numbers.h"
#include "raster/area/local_area_grid_state.h"
#include "raster/cost/position_cost.h"
#include "raster/cost/score_state.h"
#include "support/numeric.h"
#include "text/fitting/label_predicates.h"
#include "text/measure/derived_parameters.h"

namespace pondra {
namespace {

/// The alignment codes of the sides, from the left round to above.
constexpr int c_firstSideAlignment = 2;
constexpr std::array c_sidePositions = {c_positionLeft, c_positionBelow, c_positionRight, c_positionAbove};

/// How many positions a label may shift to either side of one above or below the area, and of one beside it.
constexpr int c_horizontalShiftSpread = 12;
constexpr int c_verticalShiftSpread = 6;

/// The reference point moves out in percent of the search length, by steps that start at the first and shrink to the
/// smallest that the quality level allows.
constexpr double c_fullPercent = 100.0;
constexpr double c_firstStep = 10.0;
constexpr double c_secondStep = 5.0;
constexpr double c_wholeStep = 1.0;
constexpr double c_halfStep = 0.5;
constexpr double c_quarterStep = 0.25;
constexpr double c_tenthStep = 0.1;

/// The smallest step follows the search length in font units, over these bounds.
constexpr double c_shortSearch = 0.25;
constexpr double c_mediumSearch = 0.5;
constexpr double c_longSearch = 1.0;
constexpr double c_searchLengthShare = 0.01;

constexpr int c_roughEdgeSamples = 1;

struct SideRange {
  int anchor = 0;
  int first = 0;
  int last = 0;
};

SideRange SideRangeOf(const Eng& eng, int ilab, int alignment) {
  const int side = std::clamp<int>(alignment - c_firstSideAlignment, 0, c_sidePositions.size() - 1);
  const int anchor = c_sidePositions[side];
  int spread = 0;
  if (anchor == c_positionAbove || anchor == c_positionBelow) {
    if (rprm_rb_lab_shf_hor_max(eng, ilab) != 0.0) spread = c_horizontalShiftSpread;
  } else if (rprm_rb_lab_shf_vrt_max(eng, ilab) != 0.0) {
    spread = c_verticalShiftSpread;
  }
  return {anchor, anchor - spread, anchor + spread};
}

double SmallestStep(const Eng& eng, double searchLength) {
  const QualitySettings& quality = eng.quality();
  if (quality.lqlt_apt) return quality.rqlt_apt_1;
  const double inFontUnits = searchLength * c_searchLengthShare / eng.currentLabel().block.widthUnit;
  if (inFontUnits <= c_shortSearch) return quality.rqlt_apt_1;
  if (inFontUnits <= c_mediumSearch) return quality.rqlt_apt_2;
  return inFontUnits <= c_longSearch ? quality.rqlt_apt_3 : quality.rqlt_apt_4;
}

/// The next finer step of the search; the same step when there is none below it.
double FinerStep(double step, double smallest) {
  if (step == c_firstStep) return c_secondStep;
  if (smallest == c_wholeStep || step == c_secondStep) return c_wholeStep;
  if (smallest == c_halfStep) return c_halfStep;
  if (smallest == c_quarterStep) return c_quarterStep;
  return c_tenthStep;
}

/// Whether a label that stands off its side's axis has gone farther along the side than it may shift.
bool ShiftsTooFar(const Eng& eng, int ilab, const SideRange& range, int number, Point2D fromCentre) {
  if (number == range.anchor) return false;
  if (range.anchor == c_positionAbove || range.anchor == c_positionBelow) {
    return std::abs(fromCentre.x) > rprm_rb_lab_shf_hor_max(eng, ilab);
  }
  return std::abs(fromCentre.y) > rprm_rb_lab_shf_vrt_max(eng, ilab);
}

class SideSearch {
 public:
  SideSearch(Eng& eng, int ilab, int iftr, const AreaPointFrame& frame, int alignment)
      : m_eng(eng), m_ilab(ilab), m_iftr(iftr), m_frame(frame), m_range(SideRangeOf(eng, ilab, alignment)) {
    frame.PrepareArea(AreaHoles::Cut);
    const Envelope& extent = FeatureEnvelope(eng, iftr);
    m_searchLength = LabelDim(eng, ilab, DimX::TextWidth) + std::max(EnvelopeWidth(extent), EnvelopeHeight(extent));
    m_smallestStep = SmallestStep(eng, m_searchLength);
    frame.EnterLocalWindow();
  }

  void Run() {
    for (int zone = 1; zone <= c_numZones; ++zone) {
      for (const int variant : m_frame.variants) {
        for (const int splitFlag : m_frame.splitFlags) {
          for (int place = 1; place <= c_positionsPerZone; ++place) {
            const int number = PointPositionNumber(zone, place);
            if (number < m_range.first || number > m_range.last) continue;
            for (const int justification : JustificationsOfSplitFlag(m_eng, m_ilab, splitFlag, number)) {
              if (Search({variant, splitFlag, zone, number, justification})) break;
            }
          }
        }
      }
    }
  }

 private:
  struct Candidate {
    int variant;
    int splitFlag;
    int zone;
    int number;
    int justification;
  };

  enum class Outcome { Inside, Touching, Free };

  /// Looks for the first distance at which the label stands free of the area in one direction. Whether it kept a
  /// position.
  bool Search(const Candidate& candidate) {
    double& start = m_startPercent[candidate.number];
    double percent = start;
    double step = c_firstStep;
    bool growing = true;
    bool finePending = true;
    m_eng.filterScratch().g_edgeSamples = c_roughEdgeSamples;

    while (percent <= c_fullPercent) {
      RawLabel& label = LabelObject(m_eng, m_ilab);
      const Outcome outcome = Try(candidate, percent);
      if (outcome == Outcome::Inside) {
        if (growing) start = percent;
        label.PopTrialPosition();
        percent += step;
        continue;
      }
      growing = false;
      if (outcome == Outcome::Free) {
        const double finer = FinerStep(step, m_smallestStep);
        if (percent > 0.0 && step > m_smallestStep && finer != step) {
          percent -= step;
          step = finer;
          label.PopTrialPosition();
          continue;
        }
        if (finePending) {
          m_eng.filterScratch().g_edgeSamples = m_eng.quality().iqlt_nev;
          finePending = false;
          label.PopTrialPosition();
          continue;
        }
        if (Keep(candidate)) return true;
      }
      label.PopTrialPosition();
      percent += step;
    }
    return false;
  }

  /// Appends a position at `percent` and tests it against the area.
  Outcome Try(const Candidate& candidate, double percent) {
    TrialPosition& position = m_frame.Append(candidate.variant, candidate.splitFlag, candidate.zone, candidate.number,
                                             candidate.justification, false);
    const int ipos = LabelObject(m_eng, m_ilab).PositionCount();
    const Point2D point =
        PlaceAreaPointAtRadius(m_eng, m_ilab, candidate.number, ipos, percent * m_searchLength / c_fullPercent);
    m_shiftsTooFar = ShiftsTooFar(m_eng, m_ilab, m_range, candidate.number, point - m_eng.localAreaGrid().g_areaCentre);
    if (IsInEnvelopeAndArea(m_eng, m_iftr, point)) return Outcome::Inside;

    BaselineDirection baseline;
    if (m_frame.followsGraticule) baseline = GetLabelBaselineDirection(m_eng, m_ilab, ipos);
    position.angle = static_cast<float>(baseline.angle);
    position.shiftOvlChrsRqd = baseline.mode != BaselineMode::Horizontal;
    m_frame.AnchorLeader(ipos);

    const int slot = m_eng.shapeCache().m_workTableOn ? WorkTableSlotOfPosition(m_eng, m_ilab, ipos) : 0;
    BuildLabelGeometry(m_eng, m_ilab, OutlineCase::Placing, ipos, c_plainFootprint, slot);
    // The edges of a label that is larger than the area can pass round it all.
    const bool touches = LabelEdgeCrossesAreaGrid(m_eng, m_ilab, point) || LabelCoversAreaVertex(m_eng, m_iftr);
    return touches ? Outcome::Touching : Outcome::Free;
  }

  /// The last test, on the local grid: a label that reaches into the area, or shifts too far, is rejected.
  bool Keep(const Candidate& candidate) {
    const int ipos = LabelObject(m_eng, m_ilab).PositionCount();
    TrialPosition& position = PositionAt(m_eng, m_ilab, ipos);
    RasterScorePositionByShape(m_eng, m_ilab, ipos);
    const ScoreState& score = m_eng.scoreState();
    position.curve.Edit().ARastScore = score.g_rasterScore;
    if (score.g_rasterBlocked != 0 || m_shiftsTooFar) return false;

    position.geomScore = std::abs(candidate.number - m_range.anchor);
    if (GetPositionBoundsState(m_eng, m_ilab, ipos) != BoundsState::NeverStored) {
      StorePositionBounds(m_eng, m_ilab, ipos);
    }
    return true;
  }

  Eng& m_eng;
  int m_ilab;
  int m_iftr;
  const AreaPointFrame& m_frame;
  SideRange m_range;
  double m_searchLength = 0.0;
  double m_smallestStep = c_wholeStep;
  bool m_shiftsTooFar = false;
  /// By position number: the last percentage at which the reference point still lay in the area.
  std::array<double, c_numPointPositions + 1> m_startPercent{};
};

}  // namespace

void GenerateAreaPointPositionsOnSide(Eng& eng, int ilab, int iftr) {
  const AreaPointFrame frame(eng, ilab, iftr);
  SideSearch search(eng, ilab, iftr, frame, AreaPointAlignment(eng, ilab));
  search.Run();
}

Point2D PlaceAreaPointAtRadius(Eng& eng, int ilab, int number, int ipos, double radius) {
  const double radians = ToRadians(WrapDouble(PointPositionAngle(number), c_fullTurnDegrees));
  const Point2D point = eng.localAreaGrid().g_areaCentre + radius * Point2D{std::cos(radians), std::sin(radians)};
  PositionAt(eng, ilab, ipos).cnt = point;
  return point;
}

}  // namespace pondra

#include "positions/area/curved/river_positions.h"

#include <algorithm>
#include <cmath>

#include "engine/paths/working_path_state.h"
#include "engine/records/corner_state.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/position_accessors.h"
#include "geometry/angle.h"
#include "geometry/path/polyline_measures.h"
#include "geometry/ring.h"
#include "layout/corner_arrays.h"
#include "layout/label_geometry.h"
#include "layout/layout_check_guard.h"
#include "layout/line_sides.h"
#include "layout/path/label_path.h"
#include "model/features/area/prepared_areas.h"
#include "model/features/feature.h"
#include "model/features/feature_tables.h"
#include "model/style/font.h"
#include "model/style/placement_properties.h"
#include "model/style/symbol_properties.h"
#include "positions/area/area_size_checks.h"
#include "positions/line/curved/shape_score.h"
#include "positions/point/position_numbers.h"
#include "raster/area/local_area_grid.h"
#include "raster/area/local_area_grid_state.h"
#include "text/fitting/fit_scale.h"
#include "text/measure/derived_parameters.h"

namespace pondra {
namespace {

/// What a label costs that comes too near its area at all, besides 1 for each such corner.
constexpr int c_nearOutlinePenalty = 10;

/// The last position of a label's list, in which one place after the other is tried. What a layout stores in it, such
/// as a fitted curve, stays for the next place. It is dropped at the end of its scope.
class SparePosition {
 public:
  SparePosition(Eng& eng, int ilab) : m_eng(eng), m_ilab(ilab), m_label(LabelObject(eng, ilab)) {
    AppendLabelTrialPosition(m_label);
    StorePositionReduction(eng, ilab, ipos());
  }
  ~SparePosition() { m_label.PopTrialPosition(); }
  SparePosition(const SparePosition&) = delete;
  SparePosition& operator=(const SparePosition&) = delete;

  int ipos() const { return m_label.PositionCount(); }
  TrialPosition& position() const { return m_label.Position(ipos()); }

  void StartVariant(int variant, int offId) {
    const int splId = m_label.stacked ? variant : 0;
    TrlPsn_SetIds(m_eng, m_ilab, ipos(),
                  {.splId = splId, .justification = c_justifyCentre, .offId = offId, .crvId = 1});
  }

  /// Lays the text out about a point that lies `percent` along its line, and scores its shape; false when it runs off
  /// that line.
  [[nodiscard]] bool LayOutAt(Point2D point, double percent, OutlineCase mode) {
    position().cnt = point;
    position().psnId = static_cast<float>(percent);
    if (!LayOutChecked(mode)) return false;
    MeasureCharacterRunDeviation(m_eng, m_ilab, ipos());
    return true;
  }

  /// Leaves it in the list, and goes on with a copy.
  void Keep() {
    StorePositionBounds(m_eng, m_ilab, ipos());
    const TrialPosition& finished = position();
    AppendLabelTrialPosition(m_label) = finished;
  }

 private:
  bool LayOutChecked(OutlineCase mode) {
    const LayoutCheckGuard checked(m_eng);
    BuildLabelGeometry(m_eng, m_ilab, mode, ipos());
    return !m_eng.layout().g_geometryFailed;
  }

  Eng& m_eng;
  int m_ilab;
  RawLabel& m_label;
};

/// Raises the score of the position in the corner arrays for its corners that lie in the outline or within `gap` of it.
void PenaliseCornersNearOutline(const Eng& eng, TrialPosition& position, const Polyline& outline, double gap) {
  const CornerArrays& corners = eng.corners();
  int numNear = 0;
  for (int number = 1; number <= corners.Count(); ++number) {
    const Point2D corner = corners.Corner(number);
    const bool isOutside = LocatePointInRing(corner, outline) == RingLocation::Outside;
    if (!isOutside || PointDistance(corner, outline.NearestPoint(corner)) < gap) ++numNear;
  }
  if (numNear > 0) position.geomScore += numNear + c_nearOutlinePenalty;
}

/// The outline of an area, as it is seen from the area's centre.
struct ZonedOutline {
  Polyline ring;
  Point2D centre;
  double reach = 0.0;  ///< Of a ray that is sure to leave the area.
  double gap = 0.0;    ///< What the label should keep from the ring.

  /// Where the ray of one of the 96 position numbers first meets the ring.
  std::optional<Point2D> Crossing(int positionNumber) const {
    const Point2D ray = RotateVector({reach, 0.0}, ToRadians(PointPositionAngle(positionNumber)));
    return NearestPolylineCrossing(ring, centre, centre + ray);
  }
};

ZonedOutline SurveyOutline(Eng& eng, int ilab) {
  const int iftr = LabelFeatureIndex(eng, ilab);
  const Feature& feature = FeatureObject(eng, iftr);
  ZonedOutline outline;
  AppendPathToPolyline(outline.ring, feature.geometry());

  const Envelope& envelope = FeatureEnvelope(feature);
  const double diagonal = std::hypot(LabelDim(eng, ilab, DimX::TextWidth), LabelDim(eng, ilab, DimY::SplitHeight));
  outline.reach = std::max(EnvelopeWidth(envelope), EnvelopeHeight(envelope)) + diagonal / 2.0;

  PrepareAreaFeatureSlot(eng, iftr, 0);
  eng.localAreaGrid().g_areaGenMode = c_areaSearchOutside;
  BuildAreaOutlineRaster(eng, iftr, AreaHoles::Ignored);
  outline.centre = eng.localAreaGrid().g_areaCentre;

  const LabelOffset& offset = LabelObject(eng, ilab).properties()->offset;
  outline.gap = offset.offset + (offset.mode == OffsetMode::FromSymbolEdge ? feature.symbol()->GetRadius() : 0.0);
  return outline;
}

/// An odd zone is walked clockwise and an even one the other way, and each place costs 1 more than the one before.
void AppendPositionsOfZone(const Eng& eng, SparePosition& spare, const ZonedOutline& outline, int zone) {
  for (int walked = 0; walked < c_positionsPerZone; walked += eng.quality().iqlt_riv) {
    const int place = zone % 2 != 0 ? 1 + walked : c_positionsPerZone - walked;
    const std::optional<Point2D> crossing = outline.Crossing(PointPositionNumber(zone, place));
    if (!crossing) continue;

    spare.position().shiftOvlChrsRqd = true;
    const double percent = 100.0 * PolylineFractionAtPoint(outline.ring, *crossing);
    if (!spare.LayOutAt(*crossing, percent, OutlineCase::TurnedArea)) continue;
    PenaliseCornersNearOutline(eng, spare.position(), outline.ring, outline.gap);
    spare.position().geomScore += walked;
    spare.Keep();
  }
}

}  // namespace

void GenerateRiverCntCrvPositions(Eng& eng, int ilab) {
  const Polyline& river = RiverLine(eng, ilab);
  const int step = eng.quality().iqlt_riv;
  SparePosition spare(eng, ilab);
  for (const int variant : SplitVariantsOf(eng, ilab)) {
    spare.StartVariant(variant, c_onLine);
    for (int numSteps = 0; numSteps * step < c_middlePercent; ++numSteps) {
      const double percent = c_middlePercent + (numSteps % 2 == 0 ? 1 : -1) * numSteps * step;
      if (spare.LayOutAt(PolylinePointAtFraction(river, percent / 100.0, RunShortcuts(eng)), percent,
                         OutlineCase::Placing))
        spare.Keep();
    }
  }
}

void GenerateAreaZonePositions(Eng& eng, int ilab) {
  const ZonedOutline outline = SurveyOutline(eng, ilab);
  SparePosition spare(eng, ilab);
  for (const int variant : SplitVariantsOf(eng, ilab)) {
    spare.StartVariant(variant, c_leftOfLine);
    for (int preference = 1; preference <= c_numZones; ++preference) {
      const int zone = iprm_rb_lab_zon_pref(eng, ilab, preference);
      if (zone >= 1 && zone <= c_numZones) AppendPositionsOfZone(eng, spare, outline, zone);
    }
  }
}

}  // namespace pondra

#include "positions/area/outside/boundary_positions.h"

#include "engine/engine_options.h"
#include "engine/labels/label_marks.h"
#include "engine/paths/working_paths.h"
#include "engine/records/current_label_state.h"
#include "engine/records/filter_scratch.h"
#include "engine/run/quality_settings.h"
#include "engine/run/run_state.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "geometry/angle.h"
#include "geometry/ring.h"
#include "layout/corner_arrays.h"
#include "layout/label_geometry.h"
#include "layout/layout_check_guard.h"
#include "layout/measures/label_size.h"
#include "layout/path/path_points.h"
#include "model/features/area/prepared_areas.h"
#include "model/features/feature.h"
#include "positions/area/area_run.h"
#include "positions/common/label_generation.h"
#include "positions/common/scan_ranges.h"
#include "positions/filter/own_area.h"
#include "positions/line/curved/curve_ranking.h"
#include "support/numeric.h"
#include "support/percent.h"
#include "text/fitting/fit_scale.h"
#include "text/measure/dimension_tables.h"
#include "text/upright_text.h"

namespace pondra {
namespace {

constexpr int c_firstPercent = 50;
constexpr int c_stepsToEitherSide = 50;

/// A label that takes no more than this share of its boundary is tried at every percent, any other at every second.
constexpr double c_shortLabelShare = 0.25;

// The area is looked for at so many distances to either side of each segment, up to one character's width.
constexpr int c_numSideProbes = 10;
constexpr double c_sideProbeStep = 0.1;
/// A side is tried alone when the area is found on it more than so many times as often as on the other.
constexpr int c_clearMajority = 2;

constexpr int c_fewestVerticesOfBend = 3;

/// Leaves out the side of the boundary on which the area clearly does not lie.
ScanRange SidesToTry(const Eng& eng, int ilab) {
  const Path& outline = FeatureCoordArrays(eng, LabelFeatureIndex(eng, ilab));
  const auto isInside = [&](Point2D point) {
    return EnvelopeContainsPoint(outline.Envelope(), point) &&
           LocatePointInCoordRing(point, outline) != RingLocation::Outside;
  };
  const double probeStep = c_sideProbeStep * Lab_FontWordSpacing(eng, ilab);
  const Polyline& boundary = WorkingPath(eng, c_basePathSlot);

  int onLeft = 0;
  int onRight = 0;
  for (int vertex = 1; vertex < boundary.Size(); ++vertex) {
    const Point2D middle = Midpoint(boundary[vertex - 1], boundary[vertex]);
    const Point2D along = UnitDirection(boundary[vertex - 1], boundary[vertex]);
    for (int probe = 1; probe <= c_numSideProbes; ++probe) {
      const Point2D toRight = Point2D{along.y, -along.x} * (probe * probeStep);
      const bool isLeftInside = isInside(middle - toRight);
      if (isLeftInside != isInside(middle + toRight)) ++(isLeftInside ? onLeft : onRight);
    }
  }

  const ScanRange sides = ChooseOffsetSides(eng, ilab, SideOrder::ByFeature, 0);
  if (onLeft > c_clearMajority * onRight) return {sides.first, sides.first};
  if (onRight > c_clearMajority * onLeft) return {sides.last, sides.last};
  return sides;
}

int PercentStep(const Eng& eng, double labelWidth, double boundaryLength) {
  if (eng.quality().lqlt_bnd) return eng.quality().iqlt_bnd;
  return labelWidth <= c_shortLabelShare * boundaryLength ? 1 : 2;
}

/// The percentages of the boundary's length at which the label has not yet been seen to run off it.
class UsablePercents {
 public:
  bool Contains(int percent) const { return percent >= m_low && percent <= m_high; }

  /// A failure in the very middle says nothing about either end, and nor do those after it.
  void NoteFailureAt(int percent) {
    if (percent == Middle()) m_narrows = false;
    if (!m_narrows) return;
    if (percent < Middle()) m_low = percent;
    if (percent > Middle()) m_high = percent;
  }

 private:
  int Middle() const { return (m_low + m_high) / 2; }

  int m_low = 0;
  int m_high = 100;
  bool m_narrows = true;
};

/// For its scope, every character reaches from the baseline to the text height, whatever its glyph.
class [[nodiscard]] UniformCharacterHeights {
 public:
  explicit UniformCharacterHeights(Eng& eng) : m_eng(eng) {
    DisableCharacterAscents(eng);
    DisableCharacterDescents(eng);
  }
  ~UniformCharacterHeights() {
    EnableCharacterAscents(m_eng);
    EnableCharacterDescents(m_eng);
  }

 private:
  Eng& m_eng;
};

/// Centres a position on a chord of the boundary that is as long as the label with its margin. False when the chord
/// runs off the boundary.
bool PlaceBoundaryPositionAtPercent(Eng& eng, int ilab, int ipos, const PositionIds& ids) {
  const double halfChord = 0.5 * GetLabelTextWidth(eng, ilab, ids.splId) + eng.currentLabel().g_labelBuffer;
  const double percentPerUnit = QuotientOrZero(100.0, PolylineLength(WorkingPath(eng, c_basePathSlot)));
  const LayoutCheckGuard check(eng);
  PlaceChordOnPath(eng, c_basePathSlot, {ids.psnId - percentPerUnit * halfChord}, 2.0 * halfChord);
  PositionAt(eng, ilab, ipos).cnt = Midpoint(eng.chordCursor().g_chordStart.point, eng.chordCursor().g_chordEnd.point);
  return !eng.layout().g_geometryFailed;
}

/// False when the text runs off the boundary.
bool LayOutAlongBoundary(Eng& eng, int ilab, int ipos) {
  const LayoutCheckGuard check(eng);
  const UniformCharacterHeights uniformHeights(eng);
  BuildLabelGeometry(eng, ilab, OutlineCase::Placing, ipos, c_expandedFootprint);
  return !eng.layout().g_geometryFailed;
}

bool IsStrictlyOnMap(const Eng& eng, Point2D point) {
  const Envelope& map = eng.options().m_mapBounds;
  return point.x > map.xmin && point.x < map.xmax && point.y > map.ymin && point.y < map.ymax;
}

/// One generation along the boundary, for the label in its present form.
class BoundaryPass {
 public:
  BoundaryPass(Eng& eng, int ilab, OutlineCase boxCase)
      : m_eng(eng),
        m_ilab(ilab),
        m_label(LabelObject(eng, ilab)),
        m_boxCase(boxCase),
        m_sides(SidesToTry(eng, ilab)),
        m_split(m_label.TestSplitSeparator()) {}

  void TryPercent(int percent) {
    for (const int side : m_sides) {
      for (const int splId : ScanRange{m_split.hasSplit, m_split.forced, -1}) {
        for (const int justification : splId == 0 ? ScanRange{1, 1} : StackedJustificationRange(m_eng, m_ilab)) {
          if (!m_usable.Contains(percent) && !IsLabelMarked(m_eng, m_ilab)) continue;
          TryPosition({.zoneId = 1,
                       .splId = splId,
                       .justification = justification,
                       .offId = side,
                       .crvId = 1,
                       .shiftOvlChrsRqd = true,
                       .psnId = static_cast<double>(percent)});
        }
      }
    }
  }

 private:
  enum class Outcome { Fits, RunsOffBoundary, Misplaced };

  void TryPosition(const PositionIds& ids) {
    TrialPosition& position = AppendLabelTrialPosition(m_label);
    const int ipos = m_label.PositionCount();
    const Outcome outcome = Place(ipos, ids);
    if (outcome == Outcome::Fits) return Score(ipos);

    if (outcome == Outcome::RunsOffBoundary) m_usable.NoteFailureAt(TruncateToInt(ids.psnId));
    if (ipos == 1) {
      position.geomRank = c_worstRank;
    } else {
      m_label.PopTrialPosition();
    }
  }

  Outcome Place(int ipos, const PositionIds& ids) {
    // The first position stays whatever happens, so it must be complete.
    if (!PlaceBoundaryPositionAtPercent(m_eng, m_ilab, ipos, ids) && ipos > 1) return Outcome::RunsOffBoundary;
    const Segment chord{m_eng.chordCursor().g_chordStart.point, m_eng.chordCursor().g_chordEnd.point};
    const double angle = MakeLabelAngleUpright(m_eng, m_ilab, DirectionAngleDegrees(chord.start, chord.end));
    RotatePositionAboutReference(m_eng, m_ilab, ipos, m_boxCase, angle);
    TrlPsn_SetIds(m_eng, m_ilab, ipos, ids);
    StorePositionReduction(m_eng, m_ilab, ipos);

    if (!LayOutAlongBoundary(m_eng, m_ilab, ipos)) return Outcome::RunsOffBoundary;
    const bool fits = IsStrictlyOnMap(m_eng, chord.start) && IsLabelInsideOwnArea(m_eng, m_ilab);
    return fits ? Outcome::Fits : Outcome::Misplaced;
  }

  void Score(int ipos) {
    if (m_label.GetFeature()->geometry().count() < c_fewestVerticesOfBend) m_eng.layout().g_maxCharTurn = 0.0;
    ScoreCurvedLinePosition(m_eng, m_ilab, ipos);
    if (GetPositionBoundsState(m_eng, m_ilab, ipos) != BoundsState::NeverStored) {
      StorePositionBounds(m_eng, m_ilab, ipos);
    }
  }

  Eng& m_eng;
  int m_ilab;
  RawLabel& m_label;
  OutlineCase m_boxCase;
  ScanRange m_sides;
  SplitSeparatorTest m_split;
  UsablePercents m_usable;
};

}  // namespace

void RunAreaBoundaryGeneration(Eng& eng, int ilab, OutlineCase boxCase, bool& recorded) {
  RawLabel& label = LabelObject(eng, ilab);
  PrepareAreaFeatureSlot(eng, LabelFeatureIndex(eng, ilab), 0);
  AreaRun run(eng, ilab, boxCase);
  while (run.Generate() == 0) {
    if (run.ChangeLabel() != FallbackResult::Changed) break;
  }

  RecordLabelHasPositions(eng, ilab, recorded);
  if (!label.HasPositions()) return;
  label.stacked = true;
  RankPositionsBySortedScore(eng, ilab);
}

void GenerateBoundaryPositions(Eng& eng, int ilab, OutlineCase boxCase) {
  const RawLabel& label = LabelObject(eng, ilab);
  const double length = PolylineLength(WorkingPath(eng, c_basePathSlot));
  const double width = GetLabelTextWidth(eng, ilab, label.TestSplitSeparator().hasSplit ? 1 : 0);
  if (GetLabelDimX2(eng, ilab) > length) return;
  if (width > length && label.PositionCount() > 1) return;

  eng.filterScratch().g_edgeSamples = eng.quality().iqlt_nev;
  const int step = PercentStep(eng, width, length);
  BoundaryPass pass(eng, ilab, boxCase);
  pass.TryPercent(c_firstPercent);
  for (int taken = 1; taken <= c_stepsToEitherSide; ++taken) {
    pass.TryPercent(c_firstPercent - taken * step);
    pass.TryPercent(c_firstPercent + taken * step);
  }
}

}  // namespace pondra

#include "positions/street/generate/line_end_room.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/eng.h"
#include "engine/paths/working_paths.h"
#include "engine/records/line_end_state.h"
#include "engine/store/features/feature_parameters.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "features/connection/connection_records.h"
#include "features/connection/junction_members.h"
#include "geometry/point.h"
#include "layout/path/base_path.h"
#include "model/style/feature_symbols.h"
#include "raster/features/feature_raster.h"
#include "raster/features/raster_weights.h"
#include "raster/raster_window.h"
#include "text/fitting/label_links.h"
#include "text/measure/current_label.h"

namespace pondra {
namespace {

/// The walk beyond a line end goes in tenths of the font's width unit, and looks half the text's height to either side.
constexpr double c_stepPerWidthUnit = 0.1;
constexpr double c_probeReachPerTextHeight = 0.5;
/// A step shorter than this share of a raster cell would test the same cells over and over, at places that the raster
/// cannot tell apart: the walk then takes as many such steps at a time as this share holds.
constexpr double c_leastStepPerCell = 1e-3;

/// Beside the line, a feature within this many symbol widths of the end may be passed, since it is likely a crossing
/// street; from half a symbol width on it counts as met.
constexpr double c_passableSymbolWidths = 2.5;
constexpr double c_metFromSymbolWidths = 0.5;
constexpr int c_maxBesideSteps = 1000;

/// The walk into a junction: ten tenths to the junction's point, then eight steps on.
constexpr int c_stepsToJunction = 10;
constexpr int c_junctionSteps = 18;
constexpr double c_junctionStepFraction = 0.1;
constexpr double c_shortJunctionShare = 0.5;  ///< Of the junction's width; closer junctions are walked past.
constexpr double c_pastJunctionStep = 0.05;   ///< Of the junction's width.

/// Whether the label may run past the ends of its line at all.
bool MayOverrun(const Eng& eng, int ilab) {
  return Lab_Properties(eng, ilab) != nullptr && rprm_rb_lab_ovr_max(eng, ilab) != 0.0 &&
         !LinkedLabelFeaturesShareEnds(eng, ilab);
}

double& RoomAt(EndLengths& lengths, FeatureEnd end) { return end == FeatureEnd::Last ? lengths.finish : lengths.start; }

/// Whether the working path and the feature both run rightwards, or both leftwards.
bool PathRunsWithFeature(const Eng& eng, int iftr, const Polyline& path) {
  if (FeaturePointCount(eng, iftr) == 0 || path.Empty()) return false;
  const bool featureRightwards = FeatureLastPoint(eng, iftr).x >= FeatureFirstPoint(eng, iftr).x;
  const bool pathRightwards = path.Last().x >= path.First().x;
  return featureRightwards == pathRightwards;
}

/// The end point of the working path, the direction out of it beyond that end, and the offset of the probes to either
/// side.
struct LineEndProbe {
  Point2D end;
  Point2D step;
  Point2D side;
};

LineEndProbe ProbeAtEnd(const Eng& eng, const Polyline& path, FeatureEnd end) {
  const int last = path.Size() - 1;
  const Point2D from = end == FeatureEnd::Last ? path[last - 1] : path[1];
  const Point2D to = end == FeatureEnd::Last ? path[last] : path[0];
  const double length = PointDistance(from, to);
  const Point2D direction = length > 0.0 ? DivideVector(to - from, length) : Point2D{0.0, 1.0};
  const CurrentLabelBlock& block = eng.currentLabel().block;
  return {to, direction * (c_stepPerWidthUnit * block.widthUnit),
          LeftNormal(direction) * (c_probeReachPerTextHeight * block.textHeight)};
}

struct ProbeCell {
  bool inWindow = false;
  int32_t weight = 0;
};

ProbeCell CellAt(const Eng& eng, Point2D point) {
  const int32_t column = WorldToRasterCol(eng, point.x);
  const int32_t row = WorldToRasterRow(eng, point.y);
  return {IsCellInRasterWindow(eng, column, row), RasterCellWeight(eng, column, row)};
}

/// Takes the label's own street out of the feature raster, keeping the erase so that it can be put back cheaply.
void TakeOutOwnFeature(Eng& eng, int iftr) {
  if (eng.featureStore().m_ftrRasterRefs[iftr] == 1) {
    DerasteriseFeature(eng, FeatureRasterMode::Erase, iftr, EraseRecord::Keep);
  }
}

void ExtractIfAsked(Eng& eng, int ilab, StreetPath path) {
  if (path == StreetPath::ToBeExtracted) ExtractFeatureSubPath(eng, ilab, SubPathForm::ForReading);
}

/// The working path of the label, with at least one segment; null when it has none.
const Polyline* PrepareLineEnd(Eng& eng, int ilab) {
  SelectCurrentLabel(eng, ilab);
  const Polyline& line = WorkingPath(eng, c_basePathSlot);
  return line.Size() >= 2 ? &line : nullptr;
}

/// The number of whole steps in the maximum overrun. The raster window ends a walk long before the largest count.
int32_t StepsWithin(double maxOverrun, double stepLength) {
  if (!(stepLength > 0.0) || !(maxOverrun > 0.0)) return 0;
  const double steps = std::min(maxOverrun / stepLength, static_cast<double>(std::numeric_limits<int32_t>::max()));
  return static_cast<int32_t>(steps);
}

/// The step of the walk beyond a line end, grown to a whole number of the probe's steps where those are shorter than
/// the least step.
Point2D WalkStep(const Eng& eng, Point2D step) {
  const RasterWindow& window = eng.rasterWindow();
  const double least = c_leastStepPerCell * std::min(window.cellWidth, window.cellHeight);
  const double length = VectorLength(step);
  if (!(length > 0.0) || length >= least) return step;
  return step * std::floor(least / length);
}

bool IsFreeCell(const Eng& eng, Point2D point) {
  const ProbeCell cell = CellAt(eng, point);
  return cell.inWindow && cell.weight == 0;
}

/// Whether a connection record lies at the end of the feature that the working path's end stands for.
bool EndIsJunction(const Eng& eng, int iftr, const Polyline& path, FeatureEnd end) {
  const bool atFirstVertex = (end == FeatureEnd::First) == PathRunsWithFeature(eng, iftr, path);
  const int vertex = atFirstVertex ? 1 : FeaturePointCount(eng, iftr);
  return FindConnectionRecordAtVertex(eng, iftr, vertex) != 0;
}

/// The record at one end of the feature, when the text may run into it: one that at least two ends meet at, and not a
/// plain joint with another labelled line.
int QualifyingJunction(const Eng& eng, int iftr, FeatureEnd end) {
  const int vertex = end == FeatureEnd::First ? 1 : FeaturePointCount(eng, iftr);
  const int record = FindConnectionRecordAtVertex(eng, iftr, vertex);
  if (record == 0) return 0;
  const int members = ConnectionMemberCount(eng, record);
  if (members < 2) return 0;
  if (members == 2 && IsWidestAtJunction(eng, record, iftr, WidthTest::Skip).otherLabel != 0) return 0;
  return record;
}

/// How far the text may reach from the end vertex into the junction of width `width`; 0 when the walk would leave it.
double JunctionReach(Point2D vertex, Point2D junction, double width) {
  const double length = PointDistance(vertex, junction);
  const Point2D towards = junction - vertex;
  const Point2D direction = length > 0.0 ? DivideVector(towards, length) : Point2D{1.0, 0.0};
  const Point2D nearStep = towards * c_junctionStepFraction;
  const Point2D farStep = length < c_shortJunctionShare * width ? direction * (c_pastJunctionStep * width) : nearStep;

  Point2D point = vertex;
  for (int step = 1; step <= c_junctionSteps; ++step) {
    const Point2D next = point + (step <= c_stepsToJunction ? nearStep : farStep);
    if (step > c_stepsToJunction && PointDistance(next, junction) > width) return 0.0;
    point = next;
  }
  return PointDistance(vertex, point);
}

/// The room at `end`, cleared, and the working line to walk beyond it: null when the label may not run past the ends
/// of its line, or has no line.
struct EndWalk {
  double& room;
  const Polyline* line;
};

EndWalk StartEndWalk(Eng& eng, int ilab, FeatureEnd end, StreetPath path) {
  ExtractIfAsked(eng, ilab, path);
  double& room = RoomAt(eng.lineEnds().g_lineEndRoom, end);
  room = 0.0;
  return {room, MayOverrun(eng, ilab) ? PrepareLineEnd(eng, ilab) : nullptr};
}

}  // namespace

void MeasureLineEndRoom(Eng& eng, int ilab, FeatureEnd end, StreetPath path) {
  const auto [room, line] = StartEndWalk(eng, ilab, end, path);
  if (!line) return;

  const int iftr = LabelFeatureIndex(eng, ilab);
  if (EndIsJunction(eng, iftr, *line, end)) return;
  TakeOutOwnFeature(eng, iftr);

  const LineEndProbe probe = ProbeAtEnd(eng, *line, end);
  const Point2D step = WalkStep(eng, probe.step);
  const int32_t steps = StepsWithin(rprm_rb_lab_ovr_max(eng, ilab), VectorLength(step));
  Point2D reached = probe.end;
  for (int32_t k = 1; k <= steps; ++k) {
    const Point2D next = reached + step;
    if (next == reached) break;  // A step below the precision of the coordinates goes nowhere.
    if (!IsFreeCell(eng, next) || !IsFreeCell(eng, next + probe.side) || !IsFreeCell(eng, next - probe.side)) break;
    reached = next;
  }
  room = PointDistance(probe.end, reached);
}

void MeasureLineEndRoomBeside(Eng& eng, int ilab, FeatureEnd end, StreetPath path) {
  const auto [room, line] = StartEndWalk(eng, ilab, end, path);
  if (!line) return;

  const int iftr = LabelFeatureIndex(eng, ilab);
  TakeOutOwnFeature(eng, iftr);
  const double symbolWidth = rprm_rb_ftr_sym_wid(eng, iftr);
  const double passable = c_passableSymbolWidths * symbolWidth;

  const LineEndProbe probe = ProbeAtEnd(eng, *line, end);
  Point2D reached = probe.end;
  Point2D clearOfFeatures = probe.end;  // The last point before any feature near the end was met.
  int32_t seen = 0;
  for (int k = 1; k <= c_maxBesideSteps; ++k) {
    const double distance = PointDistance(probe.end, reached);
    const Point2D next = reached + probe.step;
    bool blocked = false;
    for (const Point2D point : {next, next + probe.side, next - probe.side}) {
      const ProbeCell cell = CellAt(eng, point);
      if (!cell.inWindow || (distance >= passable && cell.weight != 0)) {
        blocked = true;
        break;
      }
      if (distance < passable && distance > c_metFromSymbolWidths * symbolWidth) seen = std::max(seen, cell.weight);
    }
    if (blocked) break;
    if (seen == 0) clearOfFeatures = reached;
    reached = next;
  }

  const double maxOverrun = rprm_rb_lab_ovr_max(eng, ilab);
  room = std::min(maxOverrun, PointDistance(probe.end, reached));
  if (room < VectorLength(probe.step) + passable)
    room = std::min(maxOverrun, PointDistance(probe.end, clearOfFeatures));
}

void MeasureJunctionRoom(Eng& eng, int ilab) {
  EndLengths& room = eng.lineEnds().g_junctionRoom;
  room = {};
  if (!MayOverrun(eng, ilab)) return;

  const int iftr = LabelFeatureIndex(eng, ilab);
  const int atStart = QualifyingJunction(eng, iftr, FeatureEnd::First);
  const int atEnd = QualifyingJunction(eng, iftr, FeatureEnd::Last);
  if (atStart == 0 && atEnd == 0) return;

  // What the street's symbol is given beyond its own stroke, at least the smallest width a line is drawn with.
  const double width = rprm_rb_ftr_sym_wid(eng, iftr) - FeatureSymbolSize(eng, iftr);
  const double maxOverrun = rprm_rb_lab_ovr_max(eng, ilab);
  if (atStart != 0) {
    room.start =
        std::min(maxOverrun, JunctionReach(FeatureFirstPoint(eng, iftr), ConnectionPoint(eng, atStart), width));
  }
  if (atEnd != 0) {
    room.finish = std::min(maxOverrun, JunctionReach(FeatureLastPoint(eng, iftr), ConnectionPoint(eng, atEnd), width));
  }
}

}  // namespace pondra

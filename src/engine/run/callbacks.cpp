/*
 * Connects the engine with the host's optional callback objects and does nothing where one is
 * absent. Geometry is kept in raster units here, so points and lengths go through `m_toMap` before
 * the host sees them, and the host's lines come back through `m_toRaster`.
 */
#include "engine/run/callbacks.h"

#include "engine/eng.h"
#include "engine/engine_options.h"
#include "engine/run/map_transforms.h"
#include "engine/run/run_state.h"
#include "geometry/path/polyline.h"
#include "pondra/clock.h"
#include "support/settings.h"

namespace pondra {
namespace {

constexpr int64_t c_haltCheckInterval = 1000;

/// The way through the host's projection and back shifts a line a little: its label must still meet the point.
void PassLineThroughPoint(Polyline& line, Point2D point) {
  // In a line of two vertices the index below is 1, its end: writing the point there when the line
  // already starts at it would leave no length.
  if (line.Empty() || (line.Size() == 2 && PointsCoincide(line.First(), point))) return;
  line.At(line.Size() / 2) = point;
}

/// Null when nothing is to be drawn.
std::unique_ptr<PondraEngine::DebugDrawDisplay::Pen> CreateDebugPen(const Eng& eng, uint32_t colour, double width) {
  const auto& display = eng.callbacks().m_debugDisplay;
  if (!display || !ReadRegBool(DebugSettingsKey(), u"DrawPoints")) return nullptr;
  return display->CreatePen(colour, width);
}

}  // namespace

int64_t g_nextHaltCheck = 0;

void CheckHalt(const Eng& eng) {
  const auto& monitor = eng.callbacks().m_progressMonitor;
  if (!monitor || ClockMilliseconds() <= g_nextHaltCheck) return;
  // Advances from the old deadline, not from the clock, so missed checks are made up: with a
  // deadline of 5000 and a clock at 8200, the next four calls all ask, until it stands at 9000.
  g_nextHaltCheck += c_haltCheckInterval;
  if (monitor->IsCancelled()) throw LabelEngineHalt();
  monitor->Step(static_cast<int32_t>(CurrentProcess(eng)), 0);
}

void GraticuleLineThroughPoint(const Eng& eng, Point2D point, Polyline& line, int32_t halfCount, double length) {
  const auto& calculator = eng.callbacks().m_graticuleCalculator;
  if (!calculator) return;
  const EngineOptions& options = eng.options();
  const MapTransforms& transforms = eng.transforms();

  // The mirroring comes before the map transform here, so on the way back it comes after the
  // raster transform.
  calculator->GetGraticuleLine(transforms.m_toMap.MapPoint(options.MirrorIfAsked(point)),
                               transforms.m_toMap.MapLength(length), halfCount, line);
  for (Point2D& vertex : line.MutablePoints()) vertex = options.MirrorIfAsked(transforms.m_toRaster.MapPoint(vertex));
  PassLineThroughPoint(line, point);
}

Point2D GraticuleDirection(const Eng& eng, Point2D point) {
  Polyline line;
  GraticuleLineThroughPoint(eng, point, line, 1, 1.0);
  return line.Empty() ? Point2D{} : line.Last() - line.First();
}

void DebugDrawWithPen(const Eng& eng, Point2D point, uint32_t colour, double width) {
  if (const auto pen = CreateDebugPen(eng, colour, width)) pen->DrawPoint(eng.transforms().m_toMap.MapPoint(point));
}

void DebugDrawPolyline(const Eng& eng, const Polyline& line, uint32_t colour, double width) {
  const auto pen = CreateDebugPen(eng, colour, width);
  if (!pen) return;
  Polyline onMap = line;
  ApplyMapTransform(onMap.MutablePoints(), eng.transforms().m_toMap);
  pen->DrawPolyline(onMap);
}

}  // namespace pondra

#pragma once

#include <cstdint>
#include <exception>
#include <memory>

#include "geometry/point.h"
#include "model/api/callbacks.h"

namespace pondra {

class Eng;

/// The host's callback objects. Any of them may be absent.
struct EngineCallbacks {
  std::unique_ptr<PondraEngine::ProgressMonitor> m_progressMonitor;
  std::unique_ptr<PondraEngine::GraticuleCalculator> m_graticuleCalculator;
  std::unique_ptr<PondraEngine::DebugDrawDisplay> m_debugDisplay;
};

/// The clock, in milliseconds, after which CheckHalt asks a monitor again. All engines of the process share it.
extern int64_t g_nextHaltCheck;

/// Carries the user's wish to stop out of a stage. The run catches it and ends in good order.
class LabelEngineHalt : public std::exception {};

/// Asks the progress monitor, once a second on average, whether to stop, and throws LabelEngineHalt if so; otherwise
/// tells it the current process. Cheap enough for inner loops.
void CheckHalt(const Eng& eng);

/// Fills `line` with the parallel of the graticule through `point`: `halfCount` vertices on either side, `length`
/// apart, all in raster units. Without a graticule calculator `line` stays as it is.
void GraticuleLineThroughPoint(const Eng& eng, Point2D point, Polyline& line, int32_t halfCount, double length);

/// The direction, not of unit length, of the graticule's parallel at `point`; (0, 0) when there is none.
Point2D GraticuleDirection(const Eng& eng, Point2D point);

/// Draw a point or a line given in raster units, when the engine has a debug display and "DrawPoints" is set.
void DebugDrawWithPen(const Eng& eng, Point2D point, uint32_t colour, double width);
void DebugDrawPolyline(const Eng& eng, const Polyline& line, uint32_t colour, double width);

}  // namespace pondra

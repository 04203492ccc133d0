#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "pondra/core_types.h"

namespace pondra {
class Polyline;
}

// What the engine asks of its host. All points and lengths are in map units, and every call is made on the thread
// that runs the engine. An exception thrown by a callback passes through the run.
namespace PondraEngine {

/// Shows the progress of a run and lets the user stop it. Asked about once a second.
class ProgressMonitor {
 public:
  /// Whether the run is to stop.
  virtual bool IsCancelled() = 0;

  /// The run has reached step `process`, 0 to 13. The engine passes 0 for `detail`.
  virtual void Step(int32_t process, int32_t detail) = 0;

  virtual ~ProgressMonitor() = default;
};

/// Knows the graticule of the map, so that labels can follow its parallels.
class GraticuleCalculator {
 public:
  /// The direction of the parallel through `point`.
  virtual pondra::ZtPoint GetGraticuleDirection(pondra::ZtPoint point) = 0;

  /// Fills `line` with the parallel through `point`: `halfCount` vertices on either side of it, `length` apart.
  virtual void GetGraticuleLine(pondra::ZtPoint /*point*/, double /*length*/, int32_t /*halfCount*/,
                                pondra::Polyline& /*line*/) {}

  virtual ~GraticuleCalculator() = default;
};

/// A surface on which the engine draws its working state when the debug settings ask for it.
class DebugDrawDisplay {
 public:
  /// Draws in one colour and width. The engine takes a pen for each drawing and deletes it right after.
  class Pen {
   public:
    virtual void DrawPoint(pondra::ZtPoint point) = 0;
    virtual void DrawPolyline(const pondra::Polyline& line) = 0;
    virtual void DrawText(pondra::ZtPoint point, std::u16string_view text) = 0;
    virtual ~Pen() = default;
  };

  /// A size in typographic points as a length on the map.
  virtual double PointsToMapUnits(double points) = 0;

  /// A new pen; `colour` is a 24-bit RGB value.
  virtual std::unique_ptr<Pen> CreatePen(uint32_t colour, double width) = 0;

  virtual ~DebugDrawDisplay() = default;
};

}  // namespace PondraEngine

#pragma once

#include <cstdint>

#include "geometry/envelope.h"

namespace pondra {

class Eng;

/// The labelling mode in which joined lines get as few labels as can be. In any other, no line is left in doubt.
constexpr int32_t c_minimiseLabelling = 1;

/// The options that Reset gives their defaults.
struct PlacementOptions {
  bool m_limitExtentToData = true;  ///< Cut the map to its features, and cap the rasters by the type of map.
  double m_mapScale = 1.0;          ///< Raster cells per map unit before the quality's factor; 0 when not known.
  bool m_mirrored = false;          ///< The map is labelled in its mirror image.
  int32_t m_userValue = 0;          ///< Kept for the host.
  bool m_connection = true;         ///< Join lines into a network when loading.
  int32_t m_labellingMode = 0;      ///< See c_minimiseLabelling.
  double m_invLabTolerance = 0.0;   ///< Degrees past the vertical before a label is upside down: the reading angle.
  double m_invLabTolCos = 1.0;      ///< The reading angle as a direction.
  double m_invLabTolSin = 0.0;
  int32_t m_overlapBorder = 10;  ///< The weight of the map's border and of all beyond it: 0 none, above 1000 a barrier.
  int32_t m_quality = 3;         ///< The level that filled the QualitySettings.
  double m_labelBufferCoeff = 2.0;
  int32_t m_minRasterSize = 1000000;  ///< In cells.
};

/// What the host has set for the next run.
struct EngineOptions : PlacementOptions {
  Envelope m_mapBounds;        ///< In raster units during a run.
  bool m_userFlag = false;     ///< Kept for the host.
  bool m_keepRasters = false;  ///< A run leaves its rasters for GetRasters.
  bool m_ovlPassRqd = false;   ///< Some label class asks for the overlap filter's additional pass.

  /// The mirror image of an x coordinate about the middle of the map.
  double MirrorX(double x) const { return m_mapBounds.xmin + m_mapBounds.xmax - x; }

  /// A point of a mirrored run as the host's map has it, and the other way round.
  Point2D MirrorIfAsked(Point2D point) const { return m_mirrored ? Point2D{MirrorX(point.x), point.y} : point; }
};

/// Gives the placement options their defaults, and starts the log file anew unless the registry says "Append".
void ResetOptions(Eng& eng);

}  // namespace pondra

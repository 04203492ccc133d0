#pragma once

#include <array>
#include <cstdint>

#include "geometry/envelope.h"
#include "geometry/point.h"

namespace pondra {

class Eng;

/// The rectangle in which the stages work, in raster units: the map, or for a while one feature.
struct MapExtent : Envelope {
  static constexpr int c_maxExtentDivs = 8;

  double width = 0.0;   ///< At least 1, once computed.
  double height = 0.0;  ///< At least 1, once computed.
  double diagonal = 0.0;
  double xStep = 0.0;  ///< One percent of the width.
  double yStep = 0.0;  ///< One percent of the height.

  Envelope m_extentCorners;  ///< Two opposite corners of the map, in any order.

  // The coarse grid in which features are filed.
  int32_t m_numExtentDivs = 0;                                  ///< Divisions on each axis, 2..8.
  std::array<double, c_maxExtentDivs + 1> m_extentColBounds{};  ///< Column i lies between entries i - 1 and i.
  std::array<double, c_maxExtentDivs + 1> m_extentRowBounds{};
};

/// Makes the extent the whole map again.
void ComputeMapExtent(Eng& eng);

/// Makes the extent the envelope of a feature, until the next ComputeMapExtent.
void SetExtentToFeatureEnvelope(Eng& eng, int iftr);

/// Takes the corners of the map from the map bounds.
void RestoreExtentCorners(Eng& eng);

/// Whether the map bounds lack a width or a height.
bool IsMapBoundsEmpty(const Eng& eng);

/// The border counts as inside.
bool IsPointInExtent(const Eng& eng, Point2D point);
bool IsPointOnExtentBoundary(const Eng& eng, Point2D point);

/// A coordinate as a percentage of the extent's width or height.
double ExtentPercentX(const Eng& eng, double x);
double ExtentPercentY(const Eng& eng, double y);

/// The vertical slice of the extent, 1..100, that holds `x`. A slice is at least 1 wide.
int ExtentSliceIndex(const Eng& eng, double x);

/// Whether the search box lies within the extent, border included.
bool IsSearchBoxInsideExtent(const Eng& eng);

/// Whether the search box reaches into the extent; touching is not enough.
bool SearchBoxOverlapsExtent(const Eng& eng);

/// Lays the coarse grid over the extent: the more items are to be filed, the finer.
void SetupExtentDivisions(Eng& eng, int itemCount);

/// What stands for a feature in the coarse grid.
enum class GridSelector : int32_t { Envelope = 0, EndPoints = 1 };

/// The column or row, from 1, that holds all of a feature; 0 when no single one does.
int GridColumnContaining(const Eng& eng, int iftr, GridSelector selector);
int GridRowContaining(const Eng& eng, int iftr, GridSelector selector);

/// The same for one point, such as that of a connection record.
int GridColumnContaining(const Eng& eng, Point2D point);
int GridRowContaining(const Eng& eng, Point2D point);

}  // namespace pondra

/*
 * Chooses the rectangle the rasters cover and their number of cells, and allocates or frees them.
 * SizeRasters starts from the count that scale and resolution ask for, caps it by the type of map,
 * lowers it to what memory allows beside features and labels, and splits it into two sides with
 * the shape of the extent. AllocateRasters turns those sides into whole columns and rows. Extent
 * and size are worked out before the engine enters raster units, since both rest on map
 * coordinates.
 */
#include "run/raster_sizing.h"

#include <algorithm>
#include <cmath>

#include "engine/eng.h"
#include "engine/engine_options.h"
#include "engine/run/memory_model.h"
#include "engine/run/position_budget.h"
#include "model/features/feature_tables.h"
#include "raster/features/feature_raster_state.h"
#include "raster/labels/label_raster_state.h"
#include "support/numeric.h"
#include "support/timer.h"

namespace pondra {
namespace {

constexpr int32_t c_npixelDefault = 1'000'000;
constexpr int32_t c_maxOrdinaryMapCells = 9'000'000;
constexpr int32_t c_maxStreetMapCells = 100'000'000;
constexpr double c_proportionRequiredForStreetMap = 0.1;
constexpr int32_t c_severeMinNumTrlPsnPerLab = 20;

/// The numbers of cells that the map asks for and that the memory allows, and what they follow from.
struct CellLimits {
  int32_t npixelIdeal = 0;
  bool isStreetMap = false;
  int32_t nPixelMaxForMapType = 0;  ///< The ideal, after the cap for the type of map.
  double memAvailable = 0.0;
  double memFeatures = 0.0;
  int64_t memCoords = 0;
  // This limit and the next can be negative when features and labels leave no room; SizeRasters
  // raises the final count to at least 1.
  int32_t nPixelMaxForPreferedMinTrlPsns = 0;
  int32_t nPixelMaxForSevereMinTrlPsns = 0;
};

// The count grows with the square of the cells per unit: a scale of 0.5 and a resolution of 20
// give 10 cells per unit, so an extent of 200 by 100 asks for 2,000,000 cells. A scale of 0 takes
// the default instead.
int32_t IdealCellCount(const Envelope& extent, double mapScale, double resolution) {
  if (mapScale == 0.0) return c_npixelDefault;
  const double cellsPerUnit = mapScale * resolution;
  return TruncateToInt(EnvelopeArea(extent) * (cellsPerUnit * cellsPerUnit));
}

CellLimits FindCellLimits(const FtrTable& table, const EngineOptions& options, int32_t npixelIdeal) {
  CellLimits limits;
  limits.npixelIdeal = npixelIdeal;
  // The share must be exceeded: of 1,000 labels, 101 street labels make a street map and 99 do
  // not. A table without labels counts as ordinary.
  limits.isStreetMap = table.numStreetLabels() > c_proportionRequiredForStreetMap * table.numLabels();
  const int32_t cap = limits.isStreetMap ? c_maxStreetMapCells : c_maxOrdinaryMapCells;
  // The cap applies only when the extent is limited to the data. An ideal of 12,000,000 cells is
  // then cut to 9,000,000 on an ordinary map and kept on a street map.
  limits.nPixelMaxForMapType = options.m_limitExtentToData ? std::min(npixelIdeal, cap) : npixelIdeal;

  limits.memAvailable = AvailableMemory();
  limits.memFeatures = table.size() * c_memPerFeature;
  limits.memCoords = table.numVertices() * c_memPerVertex;
  // Sets aside each label's own memory and the given number of positions for it, then turns what
  // is left into cells. More positions per label therefore mean fewer cells.
  const auto cellsBeside = [&](int32_t positionsPerLabel) {
    const double memLabels = (c_maxTrlPsnSize * positionsPerLabel + c_memPerLabel) * table.numLabels();
    const double room = limits.memAvailable - c_memProg - memLabels - limits.memFeatures;
    return TruncateToInt(room - static_cast<double>(limits.memCoords)) / c_memPerCell;
  };
  limits.nPixelMaxForPreferedMinTrlPsns = cellsBeside(c_preferedMinNumTrlPsnPerLab);
  limits.nPixelMaxForSevereMinTrlPsns = cellsBeside(c_severeMinNumTrlPsnPerLab);
  return limits;
}

/// The cells that the memory allows. A map that cannot have its raster even with the fewest trial positions keeps as
/// much of it as it can.
int32_t AffordableCellCount(const CellLimits& limits) {
  // The severe limit is tested first because it reserves fewer positions and so allows more cells.
  // If 5,000,000 are wanted, limits of 6,000,000 severe and 4,000,000 preferred give 4,000,000
  // with the milder warning; a severe limit of 3,000,000 gives 3,000,000.
  if (limits.nPixelMaxForSevereMinTrlPsns < limits.nPixelMaxForMapType) {
    LogLine(LogCategory::Warning, "Placement quality may be severely reduced due to large number of labels");
    return limits.nPixelMaxForSevereMinTrlPsns;
  }
  if (limits.nPixelMaxForPreferedMinTrlPsns < limits.nPixelMaxForMapType) {
    LogLine(LogCategory::Warning, "Placement quality may be reduced due to large number of labels");
    return limits.nPixelMaxForPreferedMinTrlPsns;
  }
  return limits.nPixelMaxForMapType;
}

void LogCellLimits(const FigureLog& log, const FtrTable& table, const CellLimits& limits) {
  log("npixelDefault", c_npixelDefault);
  log("npixelIdeal", limits.npixelIdeal);
  log("c_memTot", c_memTot);
  log("memAvailable", limits.memAvailable);
  log("c_memProg", c_memProg);
  log("nftr", table.size());
  log("memFeatures", limits.memFeatures);
  log("memCoords", limits.memCoords);
  log("c_maxTrlPsnSize", c_maxTrlPsnSize);
  log("c_preferedMinNumTrlPsnPerLab", c_preferedMinNumTrlPsnPerLab);
  log("c_severeMinNumTrlPsnPerLab", c_severeMinNumTrlPsnPerLab);
  log("nlab", table.numLabels());
  log("nlabStreet", table.numStreetLabels());
  log("nPixelMaxForPreferedMinTrlPsns", limits.nPixelMaxForPreferedMinTrlPsns);
  log("nPixelMaxForSevereMinTrlPsns", limits.nPixelMaxForSevereMinTrlPsns);
  log("proportionRequiredForStreetMap", c_proportionRequiredForStreetMap);
  log("isStreetMap", limits.isStreetMap);
  log("nPixelMaxForMapType", limits.nPixelMaxForMapType);
}

/// The whole coordinates from 0 to `length`.
int32_t CellsAlong(double length) { return TruncateToInt(std::trunc(length) + 1.0); }

}  // namespace

// Bounds and data that do not overlap give the empty envelope. The host's table must still be in
// map units here, or the two could not be intersected.
Envelope PlacementExtent(const Eng& eng) {
  const Envelope& bounds = eng.options().m_mapBounds;
  if (!eng.options().m_limitExtentToData) return bounds;
  return IntersectEnvelope(bounds, eng.featureTables().m_ftrTable->GetExtent()).value_or(c_emptyEnvelope);
}

Envelope SizeRasters(const Eng& eng, const Envelope& extent, double mapScale, double resolution) {
  // The host's table, because the placement table of this run is built only later, by FortranLoad.
  const FtrTable& table = *eng.featureTables().m_ftrTable;
  const EngineOptions& options = eng.options();
  const CellLimits limits = FindCellLimits(table, options, IdealCellCount(extent, mapScale, resolution));
  // The configured minimum wins over the memory limit, and the 1 keeps the divisions below from a
  // count of zero.
  const int32_t npixel = std::max({AffordableCellCount(limits), options.m_minRasterSize, 1});

  // A sliver of a map gets a single row or column: the long side would otherwise outgrow the budget.
  const double xpixelMax = std::clamp<double>(std::sqrt(EnvelopeAspect(extent) * npixel), 1.0, npixel);
  // With an aspect of 4 and 1,000,000 cells the sides are 2,000 and 500. With an aspect of
  // 4,000,000 the root of 2,000,000 is clamped to 1,000,000, which leaves a y side of 1.
  const double ypixelMax = npixel / xpixelMax;

  const FigureLog log{"ExtentPixel"};
  LogCellLimits(log, table, limits);
  log("m_minRasterSize", options.m_minRasterSize);
  log("npixel", npixel);
  log("xpixelMax", xpixelMax);
  log("ypixelMax", ypixelMax);
  // The rectangle must begin at 0, 0, since RunFrame uses its xmax and ymax as width and height.
  return {0.0, 0.0, xpixelMax, ypixelMax};
}

void AllocateRasters(Eng& eng, const Envelope& rectangle) {
  const Timer timer(LogCategory::Statistic, "AllocateRasters rtn  =", "s");
  // The old grids go first, so that they do not take up memory beside the new ones.
  FreeRasters(eng);
  // A side of 2000.0 gives 2,001 columns, as a point on the far edge of the extent falls on
  // coordinate 2000 itself.
  const int32_t columns = CellsAlong(rectangle.xmax);
  const int32_t rows = CellsAlong(rectangle.ymax);
  eng.featureRaster().m_featureRaster.Allocate(columns, rows);
  eng.labelRaster().m_labelRaster.Allocate(columns, rows);
}

// Replaces the whole state of both rasters, not just the grids, and may be repeated.
void FreeRasters(Eng& eng) {
  eng.featureRaster() = {};
  eng.labelRaster() = {};
}

}  // namespace pondra

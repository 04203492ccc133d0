#pragma once

#include <cstdint>

#include "geometry/path/path.h"
#include "geometry/point.h"
#include "layout/shape_cache.h"
#include "model/features/feature.h"
#include "positions/common/scan_ranges.h"
#include "raster/area/local_area_grid.h"
#include "support/exact_memo.h"

// What the generators round an area share: the forms of the text, the outline from which the label keeps its offset,
// and the engine's state for the length of one generation.

namespace pondra {

class Eng;
struct TrialPosition;

/// The rings at an offset round the outlines of areas, which a search for a label's room round its area builds again
/// at each size of the label. A ring follows from the outline, its holes and the offset alone, and is kept under their
/// bits, compared whole. The memo lasts one search, and keeps a copy of the rings for each offset that it tries.
class OffsetRingMemo {
 public:
  /// The ring that `BuildOffsetFeatureRing` gives, built afresh when the shortcuts are bypassed.
  const Path& RingOf(const Feature& feature, double offset, Shortcuts shortcuts);

 private:
  SearchMemo<Path> m_rings;
  Path m_unkept;  ///< The last ring built when nothing is kept.
};

/// For the lifetime of one generator round area `iftr`: its geometry pushed, and replaced by the ring at the label's
/// offset when it has one; the shape cache open. At the end `EndAreaPointGeneration` runs and both are put back.
class [[nodiscard]] AreaPointFrame {
 public:
  /// With a memo, a ring at the offset that was built before is not built again.
  AreaPointFrame(Eng& eng, int ilab, int iftr, OffsetRingMemo* rings = nullptr);
  ~AreaPointFrame();
  AreaPointFrame(const AreaPointFrame&) = delete;
  AreaPointFrame& operator=(const AreaPointFrame&) = delete;

  /// Draws the area as it is now into the local grid, traces its outline and finds its centre, with search mode
  /// `c_areaSearchOutside`.
  void PrepareArea(AreaHoles holes) const;

  /// Makes the area's envelope the working extent and its local grid the raster window.
  void EnterLocalWindow() const;

  /// Split ids of a label in part mode, else 1 alone.
  ScanRange variants;
  /// Whether the text is tried on one line (0) or split (1), in that order. 1 alone in part mode.
  ScanRange splitFlags;

  bool followsGraticule = false;
  bool partMode = false;
  bool canShrink = false;
  bool anchorsLeader = false;  ///< Positions keep the point of the feature from which a leader starts.
  double offset = 0.0;         ///< The label's gap from the area in this generation.

  /// Appends a position in split variant `variant` and gives it its ids, the step of a stepped regeneration and the
  /// label's current size; `justification` is that of a split position.
  TrialPosition& Append(int variant, int splitFlag, int zone, int number, int justification, bool turned) const;

  /// Keeps the point of the feature from which the position's leader starts, or clears it when there is no leader.
  void AnchorLeader(int ipos) const;

 private:
  Eng& m_eng;
  int m_ilab;
  int m_iftr;
  ScopedGeometry m_geometry;
  LabelWorkTableGuard m_shapeCache;
};

/// The justification numbers with which split text is tried at position `number`: the first is the justification that
/// the side asks for, and those after it the others that the stacking allows. Numbers above 3 stand for 1 and 2 again.
ScanRange GetStackedJustificationRange(const Eng& eng, int ilab, int number);

/// Puts back what a generator round an area changed: the whole map as the working extent and the raster window, no
/// prepared areas, and scores on the map's raster again.
void EndAreaPointGeneration(Eng& eng);

/// The alignment code that asks for positions all round the area.
constexpr int c_alignmentAllRound = 1;

/// The alignment code by which a label round an area is placed: 1 all round, 2 to 5 on one side. 0 when it gets no
/// positions. A point without a symbol counts its codes one higher.
int AreaPointAlignment(const Eng& eng, int ilab);

/// The justification numbers of split flag `splitFlag` at position `number`.
ScanRange JustificationsOfSplitFlag(const Eng& eng, int ilab, int splitFlag, int number);

/// The direction of position `number` as a unit vector.
Point2D PointPositionDirection(int number);

}  // namespace pondra

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/store/position_accessors.h"
#include "geometry/envelope.h"
#include "layout/shape_cache.h"
#include "positions/area/area_candidate.h"
#include "positions/common/label_generation.h"
#include "raster/area/local_window_scope.h"
#include "text/measure/label_dimensions.h"

// The plain grid of anchors over and round an area on which an area's label is tried again as a last resort, whether
// it stands inside its area or outside.

namespace pondra {

class Eng;

/// Which extent the ratio of the area to the label, which decides how finely edges are sampled, is taken of.
enum class AnchorRatio { OfAreaExtent, OfGrownExtent };

/// The anchors, column by column from the left and each from the top down, over the area's extent grown by `growth`
/// times half the label and its buffer on each side. Sets `g_edgeSamples`: the smaller the area beside the label, the
/// more.
class AreaGridAnchors {
 public:
  AreaGridAnchors(Eng& eng, int ilab, int iftr, double growth, AnchorRatio ratio);

  void ForEach(const std::function<void(Point2D)>& visit) const;

 private:
  Envelope m_extent;
  int m_columns;
  int m_rows;
};

/// One form of the text at each anchor, with its ids.
struct AreaGridForm {
  PositionIds ids;
  int splitFlag = 0;  ///< 1 when the text is split.
};

/// The split form first, with `justification`, when the label has a split point, then the one-line form unless the
/// split is forced. A label that is not stacked is on one line in both.
std::vector<AreaGridForm> AreaGridForms(const Eng& eng, int ilab, int justification);

/// For the length of the grid's generation: search mode `c_areaSearchOverrunning`, the area's envelope and local grid
/// as working extent and raster window, the shape cache and the spread shapes open, and the label's measures kept,
/// since every anchor lays the label out at the one size of the grid. A plain run takes neither, as the memos under
/// them see to.
class [[nodiscard]] AreaGridScope {
 public:
  AreaGridScope(Eng& eng, int ilab, int iftr);

 private:
  LabelWorkTableGuard m_shapeCache;
  LocalWindowScope m_window;
  KeptLabelMeasuresScope m_keptMeasures;
  SpreadShapesScope m_spreadShapes;
};

/// Builds the shape of position `ipos` for placing, from the shape cache while that is open.
void LayOutGridPosition(Eng& eng, int ilab, int ipos);

/// Whether the label in the search box meets the working extent (`MeetsMap`) or lies wholly inside it (`InsideMap`).
bool PassesMapLevel(const Eng& eng, ReevaluationLevel level);

/// Whether a label of an area must overlap it, as one inside it does, or keep clear of it, as one round it does.
enum class AreaContact { Overlapping, Clear };

/// Whether the label, laid out on the local grid of area `iftr`, passes the test of `level`: it touches the area as
/// `contact` asks, and then meets or lies inside the map, which is tested on the map's raster. True when `Untested`.
bool PassesAreaGridLevel(Eng& eng, int iftr, ReevaluationLevel level, AreaContact contact);

/// Lays out position `ipos` of the grid of area `iftr` within an `AreaGridScope`, and gives its score on the area's
/// grid (`RasterScorePositionByShape`) when it passes the test of `level` (`PassesAreaGridLevel`); none when it does
/// not. A spread text laid at a shape of the grid made before takes the answers of that shape and the score state that
/// its scoring left, since nothing that the tests read has changed within the grid.
std::optional<int32_t> LayOutAndScoreGridPosition(Eng& eng, int ilab, int iftr, int ipos, ReevaluationLevel level,
                                                  AreaContact contact);

/// Appends the positions of area `iftr`'s grid for the label that pass the test of `level`.
using AreaGridGenerator = void (*)(Eng& eng, int ilab, int iftr, ReevaluationLevel level);
/// Sets the `geomScore` of the label's positions.
using AreaGridScorer = void (*)(Eng& eng, int ilab);

/// Replaces the label's positions, which the caller has cleared, by those `generate` makes on the grid of its area,
/// with the area's cost tables as they were; records whether it has any, and scores them by `score` if so. Leaves
/// the local grid unused and the prepared areas released.
void ReevaluateOnAreaGrid(Eng& eng, int ilab, ReevaluationLevel level, bool& recorded, AreaGridGenerator generate,
                          AreaGridScorer score);

}  // namespace pondra

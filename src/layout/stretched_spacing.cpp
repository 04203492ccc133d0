#include "layout/stretched_spacing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/records/current_label_state.h"
#include "engine/store/position_accessors.h"
#include "geometry/angle.h"
#include "layout/measures/label_size.h"
#include "layout/shape_cache.h"
#include "model/features/area/prepared_areas.h"
#include "model/features/feature.h"
#include "model/style/placement_properties.h"
#include "support/percent.h"
#include "text/measure/alignment.h"
#include "text/measure/characters/character_measures.h"
#include "text/measure/line_ranges.h"

namespace pondra {
namespace {

/// A stored spacing from this value up is used as it stands.
constexpr double c_fixedSpacingMark = 100'000'000.0;
/// The share of a line that a spread text may take.
constexpr double c_usableLineShare = 0.999;

/// The map as seen after a turn that makes a position horizontal.
struct LevelledView {
  Point2D pivot{};
  Point2D baseline{1.0, 0.0};  ///< The direction on the map of the view's x axis.

  Point2D operator()(Point2D onMap) const { return RotatePoint(onMap, pivot, baseline.x, -baseline.y); }
};

/// Only the view is turned, so the area and the label's other positions stay exactly as they are.
LevelledView RotateAreaForStretch(const Eng& eng, int ilab, const TrialPosition& position) {
  const bool alreadyTurned =
      LabelFeatureKind(eng, ilab) == PlacementKind::Area && eng.preparedAreas().m_areaRotated != 0;
  if (alreadyTurned || position.angle == 0.0f) return {};
  const double angle = ToRadians(position.angle);
  return {eng.featureStore().m_rotationPivot, {std::cos(angle), std::sin(angle)}};
}

/// The stretch around `point`, and at its height, that the ring does not cross; at most the ring's whole width.
BaselineStretch AreaChordAtHeight(const Path& ring, const LevelledView& view, Point2D point) {
  Envelope extent = c_emptyEnvelope;
  BaselineStretch chord{c_emptyEnvelope.xmax, c_emptyEnvelope.xmin};
  Point2D from = view(ring.Last());
  for (int vertex = 0; vertex < ring.count(); ++vertex) {
    const Point2D to = view(ring.Vertex(vertex));
    extent = UnionEnvelope(extent, to);
    if ((from.y <= point.y) != (to.y <= point.y)) {
      const double crossing = from.x + (to.x - from.x) * (point.y - from.y) / (to.y - from.y);
      if (crossing < point.x) {
        chord.left = std::max(chord.left, crossing);
      } else {
        chord.right = std::min(chord.right, crossing);
      }
    }
    from = to;
  }
  return {std::max(chord.left, extent.xmin), std::min(chord.right, extent.xmax)};
}

BaselineStretch StretchAbout(double middle, double reach) { return {middle - reach, middle + reach}; }

BaselineStretch RoomInArea(const RawLabel& label, const LevelledView& view, Point2D centre, double textHeight) {
  const Path& ring = label.GetFeature()->geometry();
  const BaselineStretch top = AreaChordAtHeight(ring, view, {centre.x, centre.y + textHeight * 0.5});
  const BaselineStretch bottom = AreaChordAtHeight(ring, view, {centre.x, centre.y - textHeight * 0.5});

  // The graticule's angle was taken at the centre, so such a text has to stay there.
  const LabelPlacementProperties& properties = *label.properties();
  if (properties.IsHorizontalPlacement() && properties.graticuleAlignment != GraticuleAlignment::None) {
    return StretchAbout(centre.x, std::min({std::abs(top.left - centre.x), std::abs(top.right - centre.x),
                                            std::abs(bottom.left - centre.x), std::abs(bottom.right - centre.x)}));
  }
  return {std::max(top.left, bottom.left), std::min(top.right, bottom.right)};
}

/// The stretch of the baseline, in the view, over which the text may be spread.
BaselineStretch FreeSpan(const Eng& eng, int ilab, const LevelledView& view, Point2D centre, double textHeight) {
  const RawLabel& label = LabelObject(eng, ilab);
  const Feature& feature = *label.GetFeature();
  if (feature.type() != FeatureType::Area || label.IsLineType()) {
    return StretchAbout(centre.x, feature.geometry().Length() * c_usableLineShare * 0.5);
  }

  const BaselineStretch room = RoomInArea(label, view, centre, textHeight);
  const bool ignoresSymbol =
      iprm_rb_lab_alg_off(eng, ilab) && label.properties()->offset.mode == OffsetMode::FromGeometry;
  const double inset = ignoresSymbol ? 0.0 : feature.GetSymbolRadius();
  return {room.left + inset, room.right - inset};
}

/// Shares the spare room among the gaps between the characters and the two ends.
TextBlock SpreadText(const CurrentLabelBlock& block, BaselineStretch span, double wantedCentre, double textWidth,
                     int numCharacters) {
  const double ownSpacing = FromPercent(block.minCharSpacing * block.widthUnit);
  const double maxSpacing = FromPercent(block.maxCharSpacing * block.widthUnit);
  const double spare = std::max(0.0, span.right - span.left) - textWidth - 2.0 * ownSpacing;
  const double fillingSpacing = std::max(spare / (numCharacters + 1), -ownSpacing);

  const bool fillsSpan = maxSpacing == 0.0 || fillingSpacing <= maxSpacing - ownSpacing;
  const double spacing = fillsSpan ? fillingSpacing : maxSpacing - ownSpacing;
  const double width = (numCharacters - 1) * spacing + textWidth;
  const double half = width * 0.5;
  const double centre = fillsSpan ? Midpoint(span.left, span.right)
                                  : std::min(std::max(wantedCentre, span.left + half), span.right - half);
  return {centre - half, width, spacing};
}

}  // namespace

TextBlock ComputeStretchedSpacing(Eng& eng, int ilab, int ipos) {
  // Worked out ahead of the layout, which has moved the position since.
  if (const std::optional<TextBlock> spread = TakePendingSpread(eng, ilab, ipos)) return *spread;
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  if (const TrialPositionExtraFloats stored = position.Extra(); stored.spacing >= c_fixedSpacingMark) {
    return {stored.startX, 2.0 * (stored.centreX - stored.startX), stored.spacing};
  }

  const LevelledView view = RotateAreaForStretch(eng, ilab, position);
  const Point2D centre = view(position.cnt);
  const LabelSize size = GetLabelTextSizeAtPosition(eng, ilab, ipos);
  const int numCharacters = std::max(LongestPositionPartLength(eng, ilab, ipos), 1);
  const TextBlock spread = SpreadText(eng.currentLabel().block, FreeSpan(eng, ilab, view, centre, size.height),
                                      centre.x, size.width, numCharacters);

  const double middle = spread.left + spread.width * 0.5;
  position.EditExtra() = {static_cast<float>(spread.left), static_cast<float>(middle),
                          static_cast<float>(spread.extraSpacing)};
  position.cnt += view.baseline * (middle - centre.x);
  return {position.cnt.x - spread.width * 0.5, spread.width, spread.extraSpacing};
}

}  // namespace pondra

/*
 * Turns a host symbol, with the geometry it is drawn at, into the engine's point, line or area
 * symbol. ConvertFeatureSymbol chooses by geometry type: a marker is measured by the outline that
 * the host reports and then corrected by what its layers say, while lines and fill outlines are
 * measured by the widths of their layers. A symbol without layers is treated as a list of one, so
 * both sorts take the same path. Sizes come out in map units.
 */
#include "com/input/feature_symbols.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "com/host_calls.h"
#include "model/api/style.h"
#include "pondra/reference_scale.h"

namespace pondra {
namespace {

using PondraEngine::PointShape;

// Weights outside 0 to this limit are clamped: 5000 becomes 1000 and -5 becomes 0.
constexpr int32_t c_maxWeight = 1000;

/// The size of a symbol that cannot be measured, in map units.
constexpr double c_unknownSize = 0.01;

/// Between these proportions a marker counts as round.
constexpr double c_narrowestRound = 0.75;
constexpr double c_widestRound = 1.33;

// Starts as what a marker gets when nothing can be learnt about it: a tiny circle that is not
// turned. Its size is also the fallback that MeasureAtReferenceScale hands to MeasureOutline.
struct MarkerMeasures {
  OutlineSize size{c_unknownSize, c_unknownSize};
  PointShape shape = PointShape::Circle;
  double angle = 0.0;
};

// The casing is the width of the border on one side of the line; 0 makes ConvertFeatureSymbol
// choose the plain line code. The colour is that of the inner layer.
struct LineMeasures {
  double width = c_unknownSize;
  double casing = 0.0;
  int32_t color = 0;
};

using Markers = std::vector<ComPtr<HostMarkerSymbol>>;

/// The layers of a symbol, with null for one that the host does not give.
template <typename Layered>
auto LayersOf(const ComPtr<Layered>& symbol) {
  // The element type follows from the layered interface, so that markers, lines and fills share
  // this function. A missing layer keeps its place as null, which lets MeasureLineSymbol notice
  // it.
  std::vector<decltype(AskObject(symbol, &Layered::GetLayer, 0))> layers;
  for (int32_t i = 0, count = Ask(symbol, &Layered::GetLayerCount); i < count; ++i)
    layers.push_back(AskObject(symbol, &Layered::GetLayer, i));
  return layers;
}

enum class MarkerKind { None, Simple, Second, Third, Fourth };

MarkerKind KindOf(const ComPtr<HostMarkerSymbol>& marker) {
  // The order decides for a marker that offers several of these interfaces: the first match wins,
  // and the simple kind is tried last.
  if (Query<HostMarkerKind4>(marker)) return MarkerKind::Fourth;
  if (Query<HostMarkerKind3>(marker)) return MarkerKind::Third;
  if (Query<HostMarkerKind2>(marker)) return MarkerKind::Second;
  return Query<HostSimpleMarkerSymbol>(marker) ? MarkerKind::Simple : MarkerKind::None;
}

/// Whether layers are of one kind and style, so that the top one stands for them all.
bool AreAlike(const Markers& layers) {
  MarkerKind commonKind = MarkerKind::None;
  std::optional<HostMarkerStyle> commonStyle;
  for (const ComPtr<HostMarkerSymbol>& layer : layers) {
    const MarkerKind kind = KindOf(layer);
    // A layer of no known kind neither sets the common kind nor breaks it. Styles are compared
    // among simple markers: two squares are alike, a square and a cross are not. An empty list
    // counts as alike.
    if (commonKind == MarkerKind::None) commonKind = kind;
    if (kind != MarkerKind::None && kind != commonKind) return false;

    const auto simple = Query<HostSimpleMarkerSymbol>(layer);
    if (!simple) continue;
    const HostMarkerStyle style = Ask(simple, &HostSimpleMarkerSymbol::GetStyle);
    if (!commonStyle) commonStyle = style;
    if (style != commonStyle) return false;
  }
  return true;
}

/// A shape that is turned counts as a circle.
PointShape SimpleShape(HostMarkerStyle style, double angle) {
  using enum HostMarkerStyle;
  if (angle != 0.0) return PointShape::Circle;
  if (style == Square || style == DiagonalCross) return PointShape::Rectangle;
  if (style == Cross) return PointShape::Cross;
  return style == Diamond ? PointShape::Diamond : PointShape::Circle;
}

// Needs the angle in the measures to be set already, since it decides the shape of a simple
// marker.
PointShape ClassifyMarkerSymbol(const Markers& layers, const MarkerMeasures& measures) {
  if (!AreAlike(layers)) return PointShape::Circle;
  const ComPtr<HostMarkerSymbol> top = layers.empty() ? nullptr : layers.back();
  if (const auto simple = Query<HostSimpleMarkerSymbol>(top))
    return SimpleShape(Ask(simple, &HostSimpleMarkerSymbol::GetStyle), measures.angle);

  // A height of 0 gives the proportion 0, which is outside the round range. For a marker of the
  // second kind, 10 by 12 gives 0.83 and a circle, while 20 by 10 gives 2 and a rectangle. Both
  // limits themselves are excluded.
  const double proportion = measures.size.height != 0.0 ? measures.size.width / measures.size.height : 0.0;
  const bool isRound = Query<HostMarkerKind2>(top) && proportion > c_narrowestRound && proportion < c_widestRound;
  return isRound ? PointShape::Circle : PointShape::Rectangle;
}

/// What the layers of a marker say of themselves.
struct LayerSummary {
  double largestSize = 0.0;  ///< In points, outline included.
  bool outlined = false;
  double angle = 0.0;
  bool mixedAngles = false;
};

LayerSummary Summarise(const Markers& layers) {
  LayerSummary summary;
  bool isFirst = true;
  for (const ComPtr<HostMarkerSymbol>& layer : layers) {
    if (!layer) continue;
    const auto simple = Query<HostSimpleMarkerSymbol>(layer);
    const bool outlined = IsSet(simple, &HostSimpleMarkerSymbol::IsOutlined);
    // The outline size is added once: a marker of 8 points with an outline of 1 counts as 9.
    // Without an outline the size stands alone.
    const double size = Ask(layer, &HostMarkerSymbol::GetSize) +
                        (outlined ? Ask(simple, &HostSimpleMarkerSymbol::GetOutlineSize) : 0.0);
    const double angle = Ask(layer, &HostMarkerSymbol::GetAngle);
    // The first layer that is present sets the angle against which the later ones are compared,
    // exactly and not within a tolerance. Without this step a lone layer turned by 45 degrees
    // would differ from the starting 0 and count as mixed.
    if (std::exchange(isFirst, false)) summary = {size, outlined, angle};

    summary.largestSize = std::max(summary.largestSize, size);
    summary.outlined |= outlined;
    summary.mixedAngles |= angle != summary.angle;
  }
  return summary;
}

/// The host draws the outline at the map scale, and it is then scaled to the reference scale.
OutlineSize MeasureAtReferenceScale(HostDisplay* display, IHostTransformation* transformation, HostGeometry* geometry,
                                    HostSymbolDrawing* symbol) {
  const double mapScale = Ask(transformation, &IHostTransformation::GetMapScale);
  // Has to stay alive until MeasureOutline has returned, so that the host measures without the
  // reference scale.
  const ClearReferenceScale scope(transformation);
  // A reference scale of 10000 on a map at 20000 gives 0.5, so a marker measured as 8 wide becomes
  // 4. When either scale is 0 the size stays as measured.
  const double factor = scope.Scale() != 0.0 && mapScale != 0.0 ? scope.Scale() / mapScale : 1.0;
  const OutlineSize size = MeasureOutline(display, transformation, symbol, geometry, MarkerMeasures{}.size);
  return {size.width * factor, size.height * factor};
}

MarkerMeasures MeasureMarkerSymbol(HostDisplay* display, HostGeometry* geometry, HostSymbolDrawing* symbol) {
  const auto transformation = AskObject(display, &HostDisplay::GetTransformation);
  MarkerMeasures measures{MeasureAtReferenceScale(display, transformation.Get(), geometry, symbol)};

  const auto marker = Query<HostMarkerSymbol>(symbol);
  const auto layered = Query<HostMultiLayerMarkerSymbol>(symbol);
  if (!marker && !layered) return measures;

  const Markers layers = layered ? LayersOf(layered) : Markers{marker};
  const LayerSummary summary = Summarise(layers);
  // An outlined marker, or a layered one measured as 0 in either direction, takes its largest
  // layer size for both sides. With layers of 9 and 12 points, one of them outlined, the marker
  // becomes as wide and as high as 12 points are on the map.
  if (summary.outlined || (layered && (measures.size.width == 0.0 || measures.size.height == 0.0))) {
    measures.size.width = measures.size.height = PointsToMap(transformation.Get(), summary.largestSize);
  }
  // Layers turned by different angles have no common angle to hand on, so the marker stays a
  // circle at angle 0 and keeps just the size found above.
  if (summary.mixedAngles) return measures;

  measures.angle = summary.angle;
  if (marker) measures.shape = ClassifyMarkerSymbol(layers, measures);
  return measures;
}

LineMeasures MeasureLineSymbol(IHostTransformation* transformation, HostSymbolDrawing* symbol) {
  const auto layered = Query<HostMultiLayerLineSymbol>(symbol);
  const auto layers = layered ? LayersOf(layered) : std::vector{Query<HostLineSymbol>(symbol)};
  // One missing layer is enough to give up on the whole line, which then gets the unknown size, no
  // casing and the colour 0.
  if (layers.empty() || std::ranges::any_of(layers, [](const auto& layer) { return !layer; })) return {};

  // The last layer gives the full width and the one before it the inner line. Widths of 5 and 3
  // give a casing of (5 - 3) * 0.5 = 1. With a single layer both are the same object, so the
  // casing is exactly 0 and the line counts as plain.
  const ComPtr<HostLineSymbol>& inner = layers[layers.size() > 1 ? layers.size() - 2 : 0];
  const double width = LineWidthOf(transformation, layers.back());
  return {width, (width - LineWidthOf(transformation, inner)) * 0.5,
          RgbOf(AskObject(inner, &HostLineSymbol::GetColor))};
}

/// Half the width of a fill's outline.
double MeasureFillSymbolOutline(IHostTransformation* transformation, HostSymbolDrawing* symbol) {
  const auto layered = Query<HostMultiLayerFillSymbol>(symbol);
  const auto layers = layered ? LayersOf(layered) : std::vector{Query<HostFillSymbol>(symbol)};
  // A last layer that is null also ends as 0: it yields no outline, and LineWidthOf gives 0 for
  // that.
  return layers.empty() ? 0.0 : OutlineWidthOf(transformation, layers.back()) * 0.5;
}

struct FeatureWeights {
  int32_t feature = 0;
  int32_t outline = 0;
};

FeatureWeights ReadFeatureWeights(HostPlacementProperties* properties) {
  return {std::clamp(Ask(properties, &HostPlacementProperties::GetFeatureWeight), 0, c_maxWeight),
          std::clamp(Ask(properties, &HostPlacementProperties::GetOutlineWeight), 0, c_maxWeight)};
}

}  // namespace

OutlineSize MeasureOutline(HostDisplay* display, IHostTransformation* transformation, HostSymbolDrawing* symbol,
                           HostGeometry* geometry, OutlineSize start) {
  const auto outline = CreateObject<HostPolygon>(c_clsidHostPolygon);
  if (!outline || !symbol || !geometry) return start;

  // Stays empty when the display has a device context of its own. Otherwise it holds a screen
  // context until this function returns, well past the call that draws into it.
  std::optional<ScreenContext> screen;
  const HDC context = Ask(display, &HostDisplay::GetDeviceContext);
  symbol->ReadOutline(context ? context : screen.emplace().Get(), transformation, geometry, outline.Get());

  const auto envelope = AskObject(Query<HostGeometry>(outline), &HostGeometry::GetEnvelope);
  // The starting box runs from 0 to the fallback size, so when the host writes no bounds the
  // subtraction below gives back exactly that size.
  const ZtEnvelope box = Ask(envelope, &HostEnvelope::GetBounds, {0.0, 0.0, start.width, start.height});
  return {box.xmax - box.xmin, box.ymax - box.ymin};
}

double LineWidthOf(IHostTransformation* transformation, const ComPtr<HostLineSymbol>& line) {
  return line ? PointsToMap(transformation, Ask(line, &HostLineSymbol::GetWidth)) : 0.0;
}

double OutlineWidthOf(IHostTransformation* transformation, const ComPtr<HostFillSymbol>& fill) {
  return LineWidthOf(transformation, AskObject(fill, &HostFillSymbol::GetOutline));
}

PondraEngine::SymbolProperties* ConvertFeatureSymbol(const OverposterState& state, HostPlacementProperties* properties,
                                                     HostGeometry* geometry, HostSymbolDrawing* symbol) {
  if (!properties || !geometry || !symbol) return nullptr;
  PondraEngine::LabelEngine& engine = *state.m_engine;
  const FeatureWeights weights = ReadFeatureWeights(properties);
  const auto weighted = [](PondraEngine::SymbolProperties* made, int32_t weight) {
    made->SetWeight(weight);
    return made;
  };

  switch (Ask(geometry, &HostGeometry::GetType)) {
    case HostGeometryType::Point:
    case HostGeometryType::Multipoint: {
      const auto [size, shape, angle] = MeasureMarkerSymbol(state.m_display.Get(), geometry, symbol);
      return weighted(engine.CreatePointSymbol(shape, size.width, size.height, angle), weights.feature);
    }
    case HostGeometryType::Polyline: {
      using enum PondraEngine::LineSymbolCode;
      const auto [width, casing, color] = MeasureLineSymbol(state.m_displayTransformation.Get(), symbol);
      return weighted(engine.CreateLineSymbol(width, casing == 0.0 ? Plain : Cased, casing, color), weights.feature);
    }
    case HostGeometryType::Polygon: {
      PondraEngine::AreaSymbol* const area =
          engine.CreateAreaSymbol(MeasureFillSymbolOutline(state.m_displayTransformation.Get(), symbol));
      // An area carries two weights: its interior takes the feature weight, and the general weight
      // takes that of the outline. Points and lines have the feature weight alone.
      area->SetInteriorWeight(weights.feature);
      return weighted(area, weights.outline);
    }
    default:
      return nullptr;
  }
}

}  // namespace pondra

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pondra/overposter.h"
#include "scene/label_settings.h"

// A map as plain data. Coordinates are metres, y upwards; docs/scenes.md says what each setting does.

namespace pondra::host {

using Points = std::vector<ZtPoint>;

/// An outer ring, then its holes.
using Rings = std::vector<Points>;

/// A geometry of any kind.
struct Shape {
  HostGeometryType type = HostGeometryType::None;
  std::vector<Points> paths;    ///< The paths of a line; all points of a point or multipoint are in one.
  std::vector<Rings> polygons;  ///< The pieces of an area.
};

struct SceneFeature {
  int32_t id = 0;
  std::u16string text;
  double angle = 0.0;  ///< Degrees, counter-clockwise.
  Shape shape;
};

struct SymbolSettings {
  double size = 1.0;  ///< A marker's diameter, or the width of a line or an outline.
  Rgb color = c_black;
  std::optional<Rgb> fill;
  HostMarkerStyle shape = HostMarkerStyle::Circle;
  double angle = 0.0;
  double casing = 0.0;  ///< A rim around a marker, or on either side of a line.
};

/// Features that are drawn alike and share one label class.
struct Layer {
  std::string name;
  HostFeatureType kind = HostFeatureType::Point;
  SymbolSettings symbol;
  int32_t weight = 0;
  int32_t outlineWeight = 0;
  std::optional<LabelSettings> label;
  std::vector<SceneFeature> features;
};

struct Barrier {
  BarrierLevel level = BarrierLevel::Forbidden;
  std::optional<ZtEnvelope> box;  ///< In place of `shape`.
  Shape shape;
};

struct DictionaryEntry {
  std::u16string keyword;
  std::u16string translation;
  HostEntryType type = HostEntryType::LastWord;
};

struct Dictionary {
  std::u16string name;
  std::vector<DictionaryEntry> entries;
};

struct RunSettings {
  HostQuality quality = HostQuality::Best;
  bool crossBorder = false;
  bool joinLines = true;
  HostJunctionRule junctions = HostJunctionRule::FewestLabels;
  bool largestPieceOnly = true;
  double uprightTolerance = 0.0;
  bool keepRotation = false;
  std::vector<Dictionary> dictionaries;
};

/// How the map lies on the page.
struct View {
  ZtEnvelope extent;
  double scale = 1.0;
  double referenceScale = 1.0;
  double rotation = 0.0;
};

struct Scene {
  std::string title;
  View view;
  std::optional<ZtPoint> pole;  ///< The parallels of the graticule are circles around it.
  RunSettings run;
  std::vector<Layer> layers;
  std::vector<Barrier> barriers;
};

/// The length on the ground of one point on paper.
constexpr double MetresPerPoint(double scale) { return scale * 0.0254 / 72.0; }

/// The same for the texts of a class.
inline double MetresPerPoint(const View& view, const LabelSettings& label) {
  return MetresPerPoint(label.followsReferenceScale ? view.referenceScale : view.scale);
}

}  // namespace pondra::host

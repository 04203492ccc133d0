/*
 * Turns the JSON text of a scene into the plain structs of scene.h. Small readers, one inside
 * another, take a Node, ask it for required or optional keys and return a filled struct; ReadList
 * applies such a reader to the items of an array. The objects of the scene's own format end with a
 * refusal of keys that no reader asked for, so a new setting must be looked up before that call.
 * ParseScene runs the readers on the whole document and then checks names that refer from one part
 * to another. ReadScene loads a file, passes its text on and puts the path in front of errors.
 */
#include "scene/scene_reader.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "scene/label_reader.h"
#include "scene/node.h"

namespace pondra::host {
namespace {

// The element type is whatever the reader returns, so lists nest by passing one list reader to
// another. Order is kept, and an empty array gives an empty vector.
template <typename Reader>
auto ReadList(const Node& node, Reader read) {
  std::vector<decltype(read(node))> values;
  for (const Node& item : node.Items()) values.push_back(read(item));
  return values;
}

/// A height, as a third number, is dropped.
ZtPoint ReadPoint(const Node& node) {
  const std::vector<Node> numbers = node.Items();
  // Must come before the indexing below, which does not check the length.
  if (numbers.size() < 2) node.Fail("expected x and y");
  return {numbers[0].As<double>(), numbers[1].As<double>()};
}

Points ReadPoints(const Node& node) { return ReadList(node, ReadPoint); }
Rings ReadRings(const Node& node) { return ReadList(node, ReadPoints); }

ZtEnvelope ReadBox(const Node& node) {
  const auto [xmin, ymin, xmax, ymax] = node.As<std::array<double, 4>>();
  // A box without width or height is refused too: 0, 0, 0, 10 fails because xmin equals xmax.
  if (xmin >= xmax || ymin >= ymax) node.Fail("expected xmin, ymin, xmax, ymax of a box with width and height");
  return {xmin, ymin, xmax, ymax};
}

// The layer's kind, not the geometry, decides which types are accepted, so a layer cannot mix
// points with lines.
Shape ReadShape(Node node, HostFeatureType kind) {
  using enum HostGeometryType;
  const Node type = node.Require("type");
  const Node coordinates = node.Require("coordinates");
  // With "LineString", the type "LineString" gives false and "MultiLineString" gives true; other
  // types match neither entry.
  const auto isMultiple = [&](const std::string& single) {
    return type.AsOneOf<bool>({{single, false}, {"Multi" + single, true}});
  };
  switch (kind) {
    case HostFeatureType::Point:
      return isMultiple("Point") ? Shape{Multipoint, {ReadPoints(coordinates)}, {}}
                                 : Shape{Point, {{ReadPoint(coordinates)}}, {}};
    case HostFeatureType::Line:
      // A single line becomes a list of one path, so later code sees the same nesting for both
      // types.
      return {
          Polyline,
          isMultiple("LineString") ? ReadList(coordinates, ReadPoints) : std::vector<Points>{ReadPoints(coordinates)},
          {}};
    default:
      return {Polygon,
              {},
              isMultiple("Polygon") ? ReadList(coordinates, ReadRings) : std::vector<Rings>{ReadRings(coordinates)}};
  }
}

/// GeoJSON lets a feature carry further members and properties, so none is refused.
SceneFeature ReadFeature(Node node, HostFeatureType kind) {
  SceneFeature feature;
  node.Require("id").To(feature.id);
  feature.shape = ReadShape(node.Require("geometry"), kind);
  if (auto properties = node.Find("properties"); properties && !properties->IsNull()) {
    // A missing or null text leaves the feature's text empty instead of failing.
    if (const auto text = properties->Find("text"); text && !text->IsNull()) text->To(feature.text);
    properties->Read("angle", feature.angle);
  }
  return feature;
}

SymbolSettings ReadSymbol(Node node) {
  using enum HostMarkerStyle;
  SymbolSettings symbol;
  node.ReadLength("size", symbol.size);
  node.ReadColor("color", symbol.color);
  // Without this key the optional stays empty, which keeps "no fill" apart from any colour.
  if (const auto fill = node.Find("fill")) symbol.fill = fill->AsColor();
  node.Read("shape", symbol.shape,
            {{"circle", Circle}, {"square", Square}, {"cross", Cross}, {"x", DiagonalCross}, {"diamond", Diamond}});
  node.Read("angle", symbol.angle);
  node.ReadLength("casing", symbol.casing);
  node.RejectUnknownKeys();
  return symbol;
}

Layer ReadLayer(Node node) {
  using enum HostFeatureType;
  Layer layer;
  node.Require("name").To(layer.name);
  // Read before the label and the features, since both readers depend on the kind.
  layer.kind = node.Require("kind").AsOneOf<HostFeatureType>({{"point", Point}, {"line", Line}, {"area", Area}});
  if (const auto symbol = node.Find("symbol")) layer.symbol = ReadSymbol(*symbol);
  node.Read("weight", layer.weight);
  node.Read("outline_weight", layer.outlineWeight);
  if (const auto label = node.Find("label")) layer.label = ReadLabel(*label, layer.kind);
  layer.features = ReadList(node.Require("features"), [&](const Node& item) { return ReadFeature(item, layer.kind); });
  node.RejectUnknownKeys();
  return layer;
}

Barrier ReadBarrier(Node node) {
  using enum BarrierLevel;
  Barrier barrier;
  node.Read("level", barrier.level, {{"low", Low}, {"medium", Medium}, {"forbidden", Forbidden}});
  // A box takes the place of the geometry, which is required only when there is no box.
  if (const auto box = node.Find("box")) {
    barrier.box = ReadBox(*box);
  } else {
    barrier.shape = ReadShape(node.Require("geometry"), HostFeatureType::Area);
  }
  node.RejectUnknownKeys();
  return barrier;
}

DictionaryEntry ReadDictionaryEntry(Node node) {
  using enum HostEntryType;
  DictionaryEntry entry;
  node.Require("word").To(entry.keyword);
  node.Require("short").To(entry.translation);
  node.Read("use", entry.type, {{"always", Always}, {"any-word", AnyWord}, {"last-word", LastWord}});
  node.RejectUnknownKeys();
  return entry;
}

Dictionary ReadDictionary(Node node) {
  Dictionary dictionary{node.Require("name").As<std::u16string>(),
                        ReadList(node.Require("entries"), ReadDictionaryEntry)};
  node.RejectUnknownKeys();
  return dictionary;
}

// Takes the scene's own node by reference, as ReadView does: these settings are top-level keys,
// and ParseScene makes the check for unknown keys on that same node.
RunSettings ReadRunSettings(Node& node) {
  using enum HostJunctionRule;
  RunSettings run;
  node.Read("quality", run.quality, {{"best", HostQuality::Best}, {"fast", HostQuality::Fast}});
  node.Read("cross_border", run.crossBorder);
  node.Read("join_lines", run.joinLines);
  node.Read("junctions", run.junctions, {{"join", FewestLabels}, {"stop", Unambiguous}});
  node.Read("largest_piece_only", run.largestPieceOnly);
  node.Read("upright_tolerance", run.uprightTolerance);
  node.Read("keep_rotation", run.keepRotation);
  if (const auto dictionaries = node.Find("dictionaries")) run.dictionaries = ReadList(*dictionaries, ReadDictionary);
  return run;
}

View ReadView(Node& node) {
  View view{.extent = ReadBox(node.Require("extent")), .scale = node.Require("scale").AsPositive()};
  const auto referenceScale = node.Find("reference_scale");
  // Without a reference scale the map scale stands in, so both give texts one size: at 25000, a
  // point is 25000 * 0.0254 / 72, about 8.82 metres, either way.
  view.referenceScale = referenceScale ? referenceScale->AsPositive() : view.scale;
  node.Read("rotation", view.rotation);
  return view;
}

// Needs the layers and the run settings both read. ReadList keeps the order, so index i is the
// same layer in the scene and in the JSON, and the error can point at the label's own entry.
void RejectUnknownDictionaries(const Scene& scene, const Node& layers) {
  for (size_t i = 0; i < scene.layers.size(); ++i) {
    const std::optional<LabelSettings>& label = scene.layers[i].label;
    if (!label || label->fitting.dictionary.empty()) continue;
    if (std::ranges::count(scene.run.dictionaries, label->fitting.dictionary, &Dictionary::name) == 0) {
      layers.Items()[i].Require("label").Require("dictionary").Fail("the scene has no dictionary of that name");
    }
  }
}

}  // namespace

Scene ParseScene(std::string_view json) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(json);
  } catch (const nlohmann::json::exception& error) {
    const std::string message = error.what();  // It begins with the library's own code, in brackets.
    // Rethrown as a runtime_error because the library's exceptions are not derived from it, and
    // ReadScene catches only that type.
    throw std::runtime_error(message.substr(message.find("] ") + 2));
  }

  Node node(document, "");
  Scene scene;
  node.Read("title", scene.title);
  // The value is not used; the lookup only makes the key a known one for the check below.
  node.Find("source");
  scene.view = ReadView(node);
  if (const auto pole = node.Find("pole")) scene.pole = ReadPoint(*pole);
  scene.run = ReadRunSettings(node);
  const Node layers = node.Require("layers");
  scene.layers = ReadList(layers, ReadLayer);
  if (const auto barriers = node.Find("barriers")) scene.barriers = ReadList(*barriers, ReadBarrier);
  node.RejectUnknownKeys();
  RejectUnknownDictionaries(scene, layers);
  return scene;
}

Scene ReadScene(const std::filesystem::path& file) {
  std::error_code status;
  // The overload with an error code does not throw, so a path that does not exist passes here and
  // is reported by the failed opening below.
  if (std::filesystem::is_directory(file, status)) {
    throw std::runtime_error(file.string() + " is a folder; give the scene's JSON file");
  }
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw std::system_error(errno, std::generic_category(), "cannot read " + file.string());
  std::ostringstream text;
  text << stream.rdbuf();

  try {
    return ParseScene(text.str());
  } catch (const std::runtime_error& error) {
    // Parse errors do not know the file, so its path is added here; the errors thrown above name
    // it themselves.
    throw std::runtime_error(file.string() + ": " + error.what());
  }
}

}  // namespace pondra::host

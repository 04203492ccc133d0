/*
 * Turns the scene, the run's times and the typeset labels into one line of JSON. Placed labels get
 * their size and glyph corners on top of the layer name, feature id and text that unplaced ones
 * have too.
 */
#include "output/json_writer.h"

#include <nlohmann/json.hpp>

#include "pondra/utf.h"

namespace pondra::host {
namespace {

using Json = nlohmann::ordered_json;

Json Identify(const Scene& scene, const Label& label) {
  std::string text = ToUtf8(label.text);
  // Line breaks go out as a bare newline.
  std::erase(text, '\r');
  return {{"layer", scene.layers.at(label.layer).name}, {"id", label.featureId}, {"text", text}};
}

Json Describe(const Scene& scene, const SetLabel& set) {
  Json glyphs = Json::array();
  for (const SetGlyph& glyph : set.glyphs) {
    const auto [a, b, c, d] = glyph.ink;
    // Each glyph is a flat list of eight numbers, x before y, in the order of Corners.
    glyphs.push_back({a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y});
  }
  Json entry = Identify(scene, *set.label);
  entry["size"] = set.label->size;
  entry["glyphs"] = std::move(glyphs);
  return entry;
}

}  // namespace

std::string ResultAsJson(const Scene& scene, const Labelling& labelling, const std::vector<SetLabel>& placed) {
  Json result{{"seconds", {{"load", labelling.loadSeconds}, {"place", labelling.placeSeconds}}},
              {"placed", Json::array()},
              {"unplaced", Json::array()}};
  for (const SetLabel& set : placed) result["placed"].push_back(Describe(scene, set));
  for (const Label& label : labelling.unplaced) result["unplaced"].push_back(Identify(scene, label));
  return result.dump() + '\n';
}

}  // namespace pondra::host

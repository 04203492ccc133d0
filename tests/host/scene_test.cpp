/*
 * Feeds the scene reader one faulty JSON text after another and expects an exception whose message
 * says where the fault is. Each case has a single mistake, so the message can be tied to it.
 */
#include <gmock/gmock.h>

#include "scene/scene_reader.h"

namespace pondra::host {
namespace {

// The layer is a line layer, which is why a Point geometry is refused below. The keys follow the
// kind, so a case supplies the features and whatever it wants to get wrong.
std::string WithLayer(const std::string& keys) {
  return R"({"extent": [0, 0, 10, 10], "scale": 1, "layers": [{"name": "a", "kind": "line", )" + keys + "}]}";
}

TEST(SceneReader, NamesThePlaceOfWhatIsWrong) {
  // Each message is a fragment that names the place or the offending value. The doubled comma sits
  // on the second line of its text; 1e999 is too large for a double, and 3000000000 is above
  // 2147483647, the largest 32-bit whole number.
  const std::pair<std::string, std::string> cases[] = {
      {"{\n  \"extent\": [0, 0,, 1]}", "line 2"},
      {"[]", "expected an object"},
      {R"({"extent": [0, 0, 10, 10], "scale": 1e999})", "1e999"},
      {R"({"extent": [0, 0, 0, 10], "scale": 1, "layers": []})", "extent: expected xmin"},
      {R"({"extent": [0, 0, 10, 10], "layers": []})", "\"scale\" is missing"},
      {R"({"extent": [0, 0, 10, 10], "scale": 1, "layers": [], "colour": 1})", "unknown key \"colour\""},
      {WithLayer(R"("features": [], "symbol": {"color": "red"})"), "layers[0].symbol.color: expected a colour"},
      {WithLayer(R"("features": [], "label": {"method": "ne"})"), "layers[0].label.method: unknown value \"ne\""},
      {WithLayer(R"("features": [], "label": {"ranks": []})"), "layers[0].label: unknown key \"ranks\""},
      {WithLayer(R"("features": [], "label": {"priority": 3000000000})"), "label.priority: expected a whole number"},
      {WithLayer(R"("features": [], "label": {"street": true, "contour": "each"})"), "only one of"},
      {WithLayer(R"("features": [], "label": {"dictionary": "x"})"), "label.dictionary: the scene has no"},
      {WithLayer(R"("features": [], "label": {"strategies": ["stack"]})"), "each of the five"},
      {WithLayer(R"("features": [{"id": 1, "geometry": {"type": "Point", "coordinates": [1, 2]}}])"),
       "features[0].geometry.type: unknown value"},
      {WithLayer(R"("features": [{"id": 1, "geometry": {"type": "LineString", "coordinates": [[1, 2], [3]]}}])"),
       "geometry.coordinates[1]: expected x and y"},
  };
  for (const auto& [json, message] : cases) {
    // Parsing happens inside the lambda, so that the matcher can catch the exception. Another type
    // than runtime_error fails the case as well.
    EXPECT_THAT([&] { ParseScene(json); }, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(message)));
  }
}

}  // namespace
}  // namespace pondra::host

/*
 * Checks the maps that the generator makes by reading its JSON back through the scene reader and
 * measuring the features. Counts are compared at two sizes, which shows that the map grows with
 * the number of features while their density stays the same. The street test rebuilds each street
 * from its pieces and then looks at how the names run along it.
 */
#include "scene/generated_map.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>

#include "scene/scene_reader.h"

namespace pondra::host {
namespace {

// The length of one street piece in map units. The street test compares it exactly, so the
// generator's coordinates must subtract without rounding.
constexpr double c_block = 120;

// Goes through ParseScene, so a map that the reader refuses fails the test by its exception.
Scene Generated(GeneratedKind kind, int32_t count, uint64_t seed = 1) {
  return ParseScene(GeneratedSceneJson({.kind = kind, .count = count, .seed = seed}));
}

// The pointers lead into the scene's own vectors, so the scene has to outlive the result. A layer
// without label settings is reported as a failure on the way.
std::vector<const SceneFeature*> FeaturesOf(const Scene& scene) {
  std::vector<const SceneFeature*> features;
  for (const Layer& layer : scene.layers) {
    EXPECT_TRUE(layer.label) << layer.name;
    for (const SceneFeature& feature : layer.features) features.push_back(&feature);
  }
  return features;
}

/// The box around every coordinate of the features.
ZtEnvelope Spread(const Scene& scene) {
  // Starts inside out, so the first point sets all four sides. Without a point it stays that way.
  ZtEnvelope box{1e300, 1e300, -1e300, -1e300};
  for (const SceneFeature* feature : FeaturesOf(scene)) {
    for (const Points& path : feature->shape.paths) {
      for (const ZtPoint& point : path) {
        box = {std::min(box.xmin, point.x), std::min(box.ymin, point.y), std::max(box.xmax, point.x),
               std::max(box.ymax, point.y)};
      }
    }
  }
  return box;
}

double Area(const ZtEnvelope& box) { return (box.xmax - box.xmin) * (box.ymax - box.ymin); }

TEST(GeneratedMap, IsTheSameForTheSameSeedAndAnotherForAnother) {
  for (const GeneratedKind kind : {GeneratedKind::Points, GeneratedKind::Streets}) {
    const std::string first = GeneratedSceneJson({.kind = kind, .count = 300, .seed = 7});
    EXPECT_EQ(GeneratedSceneJson({.kind = kind, .count = 300, .seed = 7}), first);
    EXPECT_NE(GeneratedSceneJson({.kind = kind, .count = 300, .seed = 8}), first);
  }
}

TEST(GeneratedMap, PointsAreNamedAndLieOnTheMapAtOneDensity) {
  const Scene small = Generated(GeneratedKind::Points, 2000);
  const Scene large = Generated(GeneratedKind::Points, 8000);
  ASSERT_EQ(FeaturesOf(small).size(), 2000u);
  ASSERT_EQ(FeaturesOf(large).size(), 8000u);
  // Four times the points must cover four times the area, which is what one density means.
  EXPECT_NEAR(Area(large.view.extent) / Area(small.view.extent), 4.0, 1e-4);

  std::set<int32_t> cityIds;
  for (const SceneFeature& city : small.layers.at(0).features) cityIds.insert(city.id);
  // The set drops repeated ids, so equal sizes mean that no two cities share one.
  EXPECT_EQ(cityIds.size(), small.layers[0].features.size());
  // Of 2000 places the first layer holds more than 5 and fewer than 15 percent.
  EXPECT_THAT(small.layers[0].features.size(), testing::AllOf(testing::Gt(100u), testing::Lt(300u)));

  const ZtEnvelope spread = Spread(small);
  const ZtEnvelope& extent = small.view.extent;
  EXPECT_TRUE(spread.xmin >= extent.xmin && spread.ymin >= extent.ymin && spread.xmax <= extent.xmax &&
              spread.ymax <= extent.ymax);
  EXPECT_GT(Area(spread), 0.95 * Area(extent));  // spread over the whole map, not in one corner
  for (const SceneFeature* place : FeaturesOf(small)) {
    EXPECT_EQ(place->shape.type, HostGeometryType::Point);
    EXPECT_GE(place->text.size(), 4u);
  }
}

TEST(GeneratedMap, StreetsAreAGridOfBlocksWithNamesForAFewBlocks) {
  for (const int32_t count : {1000, 4000}) {
    const Scene scene = Generated(GeneratedKind::Streets, count);
    const auto pieces = FeaturesOf(scene);
    ASSERT_EQ(pieces.size(), static_cast<size_t>(count));

    // Each piece is one block along a row or a column; the names of a row or a column, in order along it.
    std::map<std::pair<bool, double>, std::map<double, std::u16string>> streets;
    for (const SceneFeature* piece : pieces) {
      ASSERT_EQ(piece->shape.paths.size(), 1u);
      ASSERT_EQ(piece->shape.paths[0].size(), 2u);
      const ZtPoint start = piece->shape.paths[0][0];
      const ZtPoint end = piece->shape.paths[0][1];
      const bool row = start.y == end.y;
      EXPECT_EQ(row ? end.x - start.x : end.y - start.y, c_block);
      EXPECT_TRUE(row || start.x == end.x);
      // The key is the direction and the fixed coordinate, so a row at y = 240 and a column at x =
      // 240 stay apart. Within a street the pieces are sorted by where they start, whatever their
      // order in the scene, and emplace reports a start that is already taken.
      const bool added = streets[{row, row ? start.y : start.x}].emplace(row ? start.x : start.y, piece->text).second;
      EXPECT_TRUE(added) << "two pieces on one block";
    }
    for (const auto& [street, names] : streets) {
      // Begins with one empty run, so that the first piece has something to count into. Names A A
      // A B B B B A A give the runs 3, 4 and 2, of which the last is then dropped.
      std::vector<int> runs{0};
      for (auto name = names.begin(); name != names.end(); ++name) {
        if (name != names.begin() && name->second != std::prev(name)->second) runs.push_back(0);
        ++runs.back();
      }
      runs.pop_back();  // the last is cut short by the end of the street
      for (const int blocks : runs) EXPECT_TRUE(blocks >= 3 && blocks <= 6) << blocks;
    }
  }
  // Each scene lives until the end of this statement, long enough for Spread to follow the
  // pointers into it.
  const double growth =
      Area(Spread(Generated(GeneratedKind::Streets, 4000))) / Area(Spread(Generated(GeneratedKind::Streets, 1000)));
  EXPECT_DOUBLE_EQ(growth, 4.0);
}

}  // namespace
}  // namespace pondra::host

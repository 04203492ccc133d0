// Whole runs: how a street's name gives way when its street is too short for it.

#include <gmock/gmock.h>

#include <algorithm>

#include "support/test_map.h"

namespace pondra {
namespace {

using enum PondraEngine::DictionaryRecordType;

/// "Elm Street" is 60 wide; its street only 45.
constexpr std::u16string_view c_name = u"Elm Street";
constexpr Point2D c_start{100, 250};
constexpr Point2D c_end{145, 250};

struct Extent {
  double left = 1e9;
  double right = -1e9;
  int lines = 0;
};

/// How far the characters that are not blank reach along the street, and on how many lines they stand.
Extent ExtentOf(const ResultLabel& label) {
  Extent extent;
  std::vector<double> bottoms;
  for (const Quad& box : label.InkBoxes()) {
    extent.left = std::min(extent.left, box[0].x);
    extent.right = std::max(extent.right, box[1].x);
    if (std::ranges::find(bottoms, box[0].y) == bottoms.end()) bottoms.push_back(box[0].y);
  }
  extent.lines = static_cast<int>(bottoms.size());
  return extent;
}

class ShortStreet : public testing::Test {
 protected:
  ResultLabel Place() {
    map.AddStreet({c_start, c_end}, c_name);
    const MapResult result = map.Place();
    EXPECT_TRUE(result.IsPlaced(c_name));
    return result.Label(c_name);
  }

  TestMap map;
  LineClass& streets = map.streetClass();
};

TEST_F(ShortStreet, TakesItsDictionaryFormBeforeAnythingElse) {
  streets->SetAbbreviation(AbbreviationMode::Dictionary);
  streets->SetDictionaryIndex(map.AddDictionary(u"streets", {{u"Street", u"St", Tran}}));
  const ResultLabel label = Place();
  EXPECT_EQ(label.text, u"Elm St");
  const Extent extent = ExtentOf(label);
  EXPECT_EQ(extent.lines, 1);
  EXPECT_GE(extent.left, c_start.x);
  EXPECT_LE(extent.right, c_end.x);
}

TEST_F(ShortStreet, RunsOverBothEndsWhereTheyAreFree) {
  streets->SetMaxOverrun(30.0);
  const ResultLabel label = Place();
  EXPECT_EQ(label.text, c_name);
  const Extent extent = ExtentOf(label);
  EXPECT_EQ(extent.lines, 1);
  EXPECT_LT(extent.left, c_start.x);
  EXPECT_GT(extent.right, c_end.x);
}

TEST_F(ShortStreet, IsSplitInTwoWithoutAnOverrun) {
  const ResultLabel label = Place();
  EXPECT_EQ(label.text, c_name);
  const Extent extent = ExtentOf(label);
  EXPECT_EQ(extent.lines, 2);
  EXPECT_GE(extent.left, c_start.x);
  EXPECT_LE(extent.right, c_end.x);
}

}  // namespace
}  // namespace pondra

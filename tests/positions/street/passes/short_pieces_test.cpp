#include "positions/street/passes/short_pieces.h"

#include "engine/store/feature_queries.h"
#include "features/connection/street_map.h"

namespace pondra {
namespace {

TEST(ShortPieces, CountTheCopiesThatFitWithTheirIntervals) {
  struct Case {
    double length;
    double interval;  ///< 0 for a label that is not repeated.
    int32_t copies;
  };
  // The word is 30 long; each copy takes that again, or its interval when that is longer.
  const Case cases[] = {
      {125.0, 10.0, 2}, {119.0, 10.0, 1}, {125.0, 40.0, 1}, {50.0, 10.0, 0}, {50.0, 0.0, 1},
  };
  for (const Case& test : cases) {
    StreetMap map;
    map.streetClass()->SetRepeat(test.interval > 0.0);
    map.streetClass()->SetRepeatInterval(test.interval);
    map.Street({{100, 100}, {100 + test.length, 100}}, u"Elmst");
    Eng& eng = map.Junctions(ConnectionMode::EndsOnly);
    FeatureLength(eng, 1);
    EXPECT_EQ(CountLabelRepetitions(eng, 1), test.copies) << test.length << " " << test.interval;
  }
}

}  // namespace
}  // namespace pondra

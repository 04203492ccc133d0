#include <gmock/gmock.h>

#include <optional>
#include <vector>

#include "engine/store/position_accessors.h"
#include "support/test_map.h"

// The positions that the generation stage gives street labels. With the test font a character and a word space are 6
// long, so "Elm Oak Ash" is 66 long, or 42 for its first two words and 18 for each.

namespace pondra {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

struct PositionForm {
  int offId;
  int splId;
  int minorRpt;
  int majorRpt;
  int rptl;

  friend bool operator==(const PositionForm&, const PositionForm&) = default;
  friend std::ostream& operator<<(std::ostream& out, const PositionForm& form) {
    return out << "side " << form.offId << " split " << form.splId << " variant " << form.minorRpt << " of base "
               << form.majorRpt << " in pass " << form.rptl;
  }
};

/// A straight street of that length with the name, whose positions the generation stage has made.
class GeneratedStreet {
 public:
  /// Characters are spread when `maxSpacing` is given.
  GeneratedStreet(std::u16string_view name, double length, LinePlacementCode code = LinePlacementCode::Curved,
                  int32_t quality = 3, std::optional<double> maxSpacing = std::nullopt) {
    map.SetQuality(quality);
    if (maxSpacing) {
      map.streetClass()->SetStretchCharSpacing(true);
      map.streetClass()->SetMaxCharSpacing(*maxSpacing);
    }
    map.streetClass()->SetPlacementCode(code);
    map.AddStreet({{50, 100}, {50 + length, 100}}, name);
    map.RunThrough(ProcessNumber::TrialPositions);
    m_ilab = map.LabelNumber(name);
  }

  std::vector<PositionForm> Forms() {
    std::vector<PositionForm> forms;
    for (const TrialPositionHandle& position : LabelObject(map.eng(), m_ilab).Positions()) {
      const TrialPositionTextLayout& layout = *position->layout;
      forms.push_back({position->offId, position->splId, layout.minorRpt, layout.majorRpt, layout.rptl});
    }
    return forms;
  }

  std::vector<int> Variants() {
    std::vector<int> variants;
    for (const PositionForm& form : Forms()) variants.push_back(form.minorRpt);
    return variants;
  }

  const TrialPosition& Position(int ipos) { return PositionAt(map.eng(), m_ilab, ipos); }

 private:
  TestMap map;
  int m_ilab = 0;
};

std::vector<int> OneTo(int last) {
  std::vector<int> numbers;
  for (int number = 1; number <= last; ++number) numbers.push_back(number);
  return numbers;
}

TEST(StreetGeneration, AShortNameHasOneUnsplitPositionHoweverLongTheStreet) {
  // "Elm" is far shorter than the first street, and longer than half of the second, which asks for further passes
  // that find the same form again.
  for (const double length : {400.0, 30.0}) {
    GeneratedStreet street(u"Elm", length);
    EXPECT_THAT(street.Forms(), ElementsAre(PositionForm{0, 0, 1, 1, 0})) << length;
    EXPECT_EQ(street.Position(1).crvId, 1);
  }
}

TEST(StreetGeneration, TheSixthOfTenVariantsIsTheBaseOnTheOtherSide) {
  GeneratedStreet street(u"Elm Oak Ash", 50.0);
  ASSERT_THAT(street.Variants(), ElementsAreArray(OneTo(10)));
  const float baseOffset = street.Position(1).layout->off;
  EXPECT_NE(baseOffset, 0.0f);
  for (int ipos = 1; ipos <= 10; ++ipos) {
    const TrialPositionTextLayout& layout = *street.Position(ipos).layout;
    EXPECT_EQ(layout.majorRpt, ipos <= 5 ? 1 : 2);  // The mirror counts as a base of its own.
    EXPECT_EQ(layout.off, ipos <= 5 ? baseOffset : -baseOffset);
  }
}

TEST(StreetGeneration, SplitTextHasItsVariantsAndTheLowestQualityLaysEveryFifthAndTheLast) {
  struct Case {
    double length;  ///< Two pieces fit on 50, only three on 30.
    int32_t quality;
    int splId;
    std::vector<int> variants;
  };
  for (const Case& test : {Case{50.0, 3, 1, OneTo(10)}, Case{50.0, 1, 1, {1, 6, 10}}, Case{30.0, 3, 3, OneTo(25)},
                           Case{30.0, 1, 3, {1, 6, 11, 16, 21, 25}}}) {
    SCOPED_TRACE(testing::Message() << test.length << " at quality " << test.quality);
    GeneratedStreet street(u"Elm Oak Ash", test.length, LinePlacementCode::Curved, test.quality);
    EXPECT_EQ(street.Variants(), test.variants);
    for (const PositionForm& form : street.Forms()) EXPECT_EQ(form.splId, test.splId);
  }
}

TEST(StreetGeneration, BesideTheStreetTheSecondSideIsNeverSplit) {
  // The text fits the street in one line: the passes with a split follow on the first side, after the first word in
  // their second phase.
  GeneratedStreet street(u"Elm Oak Ash", 100.0, LinePlacementCode::CurvedBeside);
  std::vector<PositionForm> expected = {{1, 0, 1, 1, 0}};
  for (const int variant : OneTo(10)) expected.push_back({1, 1, variant, variant <= 5 ? 3 : 4, 7});
  for (const int variant : OneTo(10)) expected.push_back({1, 2, variant, variant <= 5 ? 5 : 6, 1});
  expected.push_back({2, 0, 1, 1, 0});
  EXPECT_THAT(street.Forms(), ElementsAreArray(expected));

  // On a street too short for the text in one line, the second side has nothing.
  GeneratedStreet shortStreet(u"Elm Oak Ash", 50.0, LinePlacementCode::CurvedBeside);
  ASSERT_EQ(shortStreet.Forms().size(), 20u);
  for (const PositionForm& form : shortStreet.Forms()) {
    EXPECT_EQ(form.offId, 1);
    EXPECT_EQ(form.splId, form.rptl == 0 ? 1 : 2);
  }
}

TEST(StreetGeneration, UnsplitTextIsSpreadAsFarAsItsStreetAndItsLargestSpacingLet) {
  // With a spacing of s percent, "Elm" is 18 + 2 x 6 x s / 100 long: 40 allow 183.3 percent.
  struct Case {
    double length;
    double maxSpacing;
    double widest;
  };
  constexpr double c_tolerance = 0.5;  // Of the best quality.
  for (const Case& test : {Case{40.0, 300.0, 2200.0 / 12.0}, Case{40.0, 50.0, 50.0}, Case{400.0, 50.0, 50.0}}) {
    SCOPED_TRACE(testing::Message() << test.length << " with at most " << test.maxSpacing);
    GeneratedStreet street(u"Elm", test.length, LinePlacementCode::Curved, 3, test.maxSpacing);
    ASSERT_EQ(street.Forms().size(), 1u);
    EXPECT_LE(street.Position(1).layout->spc, test.widest);
    EXPECT_GT(street.Position(1).layout->spc, test.widest - c_tolerance);
  }
}

}  // namespace
}  // namespace pondra

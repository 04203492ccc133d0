// Whole runs: street names laid along their street word by word, joined over the pieces of a street, fitted to short
// streets and centred between side streets.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "support/test_map.h"

namespace pondra {
namespace {

using namespace testing;
using Points = TestMap::Points;

constexpr int c_qualities[] = {1, 2, 3};
constexpr double c_wordSpace = test_font::c_width;

/// The characters of one word of a placed label.
struct PlacedWord {
  std::u16string text;
  std::vector<Quad> boxes;
};

std::vector<PlacedWord> WordsOf(const ResultLabel& label) {
  std::vector<PlacedWord> words;
  bool inWord = false;
  for (size_t index = 0; index < label.text.size() && index < label.boxes.size(); ++index) {
    if (label.text[index] == u' ') {
      inWord = false;
      continue;
    }
    if (!inWord) words.emplace_back();
    inWord = true;
    words.back().text += label.text[index];
    words.back().boxes.push_back(label.boxes[index]);
  }
  return words;
}

/// How far along `line` its point nearest to `point` lies.
double DistanceAlong(const Points& line, Point2D point) {
  double best = std::numeric_limits<double>::max();
  double along = 0.0;
  double start = 0.0;
  for (size_t index = 1; index < line.size(); ++index) {
    const Point2D from = line[index - 1];
    const Point2D step = line[index] - from;
    const double length = VectorLength(step);
    const double share =
        std::clamp(((point.x - from.x) * step.x + (point.y - from.y) * step.y) / (length * length), 0.0, 1.0);
    const Point2D nearest{from.x + share * step.x, from.y + share * step.y};
    if (const double distance = PointDistance(point, nearest); distance < best) {
      best = distance;
      along = start + share * length;
    }
    start += length;
  }
  return along;
}

/// No character stands on its head: its up side never points down the map.
void ExpectUpright(const ResultLabel& label) {
  for (const Quad& box : label.InkBoxes()) {
    const Point2D up = box[3] - box[0];
    EXPECT_GT(up.y, -0.01 * VectorLength(up)) << PrintToString(label);
  }
}

/// The words keep their order along `line` (in the direction in which they read) and stand a word space apart or more.
void ExpectWordsInOrderAndApart(const ResultLabel& label, const Points& line) {
  const std::vector<PlacedWord> words = WordsOf(label);
  ASSERT_GE(words.size(), 2U);
  const double direction = DistanceAlong(line, QuadCentre(words.back().boxes.front())) >=
                                   DistanceAlong(line, QuadCentre(words.front().boxes.front()))
                               ? 1.0
                               : -1.0;
  for (size_t index = 1; index < words.size(); ++index) {
    const double endOfWord = direction * DistanceAlong(line, QuadCentre(words[index - 1].boxes.back()));
    const double startOfNext = direction * DistanceAlong(line, QuadCentre(words[index].boxes.front()));
    // From the middle of one character to the middle of the next across a gap: half a character on each side.
    EXPECT_GE(startOfNext - endOfWord, test_font::c_width + c_wordSpace - 0.5)
        << "between words " << index << " and " << index + 1;
  }
}

/// A quarter of a circle from west to north, turning left, and straight stretches on either side.
Points Bend() {
  constexpr Point2D c_centre{250, 300};
  constexpr double c_radius = 100.0;
  constexpr int c_segments = 18;
  Points points{{50, 200}};
  for (int step = 0; step <= c_segments; ++step) {
    const double angle = -std::numbers::pi / 2 + std::numbers::pi / 2 * step / c_segments;
    points.push_back({c_centre.x + c_radius * std::cos(angle), c_centre.y + c_radius * std::sin(angle)});
  }
  points.push_back({350, 460});
  return points;
}

Points Reversed(Points points) {
  std::ranges::reverse(points);
  return points;
}

TEST(StreetLabels, ThePiecesOfOneStreetAreLabelledOnce) {
  const struct {
    const char* name;
    std::vector<Points> pieces;
  } cases[] = {
      {"end to end", {{{50, 250}, {250, 250}}, {{250, 250}, {450, 250}}}},
      {"one drawn backwards", {{{50, 250}, {250, 250}}, {{450, 250}, {250, 250}}}},
      {"three with a bend", {{{50, 150}, {200, 150}}, {{200, 150}, {300, 250}}, {{300, 250}, {450, 250}}}},
  };
  for (const int quality : c_qualities) {
    for (const auto& [name, pieces] : cases) {
      SCOPED_TRACE(testing::Message() << name << ", quality " << quality);
      TestMap map;
      map.SetQuality(quality);
      for (const Points& piece : pieces) map.AddStreet(piece, u"Station Road");
      const MapResult result = map.Place();
      EXPECT_THAT(result.Labels(u"Station Road"), SizeIs(1));
    }
  }
}

// Each piece is 120 long and holds "Elm St" (36 wide) with room to spare, but is shorter than 3.5 times it. Whether or
// not the lines are joined as they are loaded, the one label takes the joined street, across the meeting point.
TEST(StreetLabels, TwoShortPiecesEndWithOneLabel) {
  const Points joined = {{130, 250}, {370, 250}};
  for (const int quality : c_qualities) {
    for (const bool connected : {false, true}) {
      SCOPED_TRACE(testing::Message() << "quality " << quality << (connected ? ", joined on loading" : ""));
      TestMap map;
      map.eng().SetConnection(connected);
      map.SetQuality(quality);
      map.AddStreet({{130, 250}, {250, 250}}, u"Elm St");
      map.AddStreet({{250, 250}, {370, 250}}, u"Elm St");
      const std::vector<ResultLabel> labels = map.Place().Labels(u"Elm St");
      ASSERT_THAT(labels, SizeIs(1));
      EXPECT_THAT(labels[0], AllOf(FollowsLine(joined, 1.5), IsCentredAt({250, 249}, 6.0)));
    }
  }
}

TEST(StreetLabels, AThreeWordNameFollowsABendInOrder) {
  constexpr std::u16string_view c_name = u"Old Mill Lane";
  for (const int quality : c_qualities) {
    for (const Points& line : {Bend(), Reversed(Bend())}) {
      SCOPED_TRACE(testing::Message() << "quality " << quality << ", from " << line.front().x);
      TestMap map;
      map.SetQuality(quality);
      map.AddStreet(line, c_name);
      const ResultLabel label = map.Place().Label(c_name);
      EXPECT_EQ(label.text, c_name);
      EXPECT_THAT(label, FollowsLine(line, 3.0));
      ExpectWordsInOrderAndApart(label, line);
      ExpectUpright(label);
    }
  }
}

// A railway crosses the street where the name would stand best, at the middle of the street, or just left of it.
TEST(StreetLabels, AThreeWordNameMovesOffACrossingObstacle) {
  constexpr std::u16string_view c_name = u"Old Mill Lane";
  constexpr double c_railWidth = 2.0;
  const Points line = {{50, 250}, {250, 250}, {450, 250}};
  for (const int quality : c_qualities) {
    for (const double railX : {250.0, 205.0}) {
      SCOPED_TRACE(testing::Message() << "railway at " << railX << ", quality " << quality);
      TestMap map;
      map.SetQuality(quality);
      map.AddStreet(line, c_name);
      map.AddLine({{railX, 100}, {railX, 400}}).SetWeight(TestMap::c_barrierWeight);
      const ResultLabel label = map.Place().Label(c_name);
      EXPECT_THAT(label, AllOf(IsClearOf(Envelope{railX - c_railWidth / 2, 100, railX + c_railWidth / 2, 400}),
                               FollowsLine(line, 1.5)));
      ExpectWordsInOrderAndApart(label, line);
    }
  }
}

// Each leg is 50 long, too short for the whole name (66 wide) but long enough for either word; the legs are 24 apart,
// so the name cannot turn round the foot of the U.
TEST(StreetLabels, ANarrowUShapedStreetShowsAWordOnEachLeg) {
  constexpr std::u16string_view c_name = u"Crescent Row";
  constexpr double c_legs[] = {200, 224};
  const Points line = {{c_legs[0], 300}, {c_legs[0], 250}, {c_legs[1], 250}, {c_legs[1], 300}};
  for (const int quality : c_qualities) {
    for (const Points& drawn : {line, Reversed(line)}) {
      SCOPED_TRACE(testing::Message() << "quality " << quality << ", from " << drawn.front().x);
      TestMap map;
      map.SetQuality(quality);
      map.AddStreet(drawn, c_name);
      // The words may come as one label or as one for each piece.
      std::vector<PlacedWord> words;
      const std::vector<ResultLabel> pieces = map.Place().Labels(c_name);
      for (const ResultLabel& piece : pieces) {
        std::ranges::copy(WordsOf(piece), std::back_inserter(words));
        ExpectUpright(piece);
      }
      ASSERT_THAT(words, SizeIs(2));
      std::vector<int> legsTaken;
      for (const PlacedWord& word : words) {
        const double x = QuadCentre(word.boxes.front()).x;
        const int leg = std::abs(x - c_legs[0]) < std::abs(x - c_legs[1]) ? 0 : 1;
        legsTaken.push_back(leg);
        for (const Quad& box : word.boxes) {
          EXPECT_NEAR(QuadCentre(box).x, c_legs[leg], 2.0) << "the word stays on its leg";
          EXPECT_GE(QuadCentre(box).y, 250.0) << "and off the foot";
        }
      }
      EXPECT_NE(legsTaken[0], legsTaken[1]);
    }
  }
}

// "Grand Avenue" is 72 wide and the street 56 long. Each of the four strategies makes it fit on its own: stacked it is
// 36 wide, abbreviated "Grand Av" is 48, reduced to a size of 5 it is 36, and with an overrun of 20 the street holds
// 96. The first in the class's priorities is the one taken.
TEST(StreetLabels, OnAShortStreetThePrioritiesChooseTheStrategy) {
  constexpr std::u16string_view c_name = u"Grand Avenue";
  const Points shortStreet = {{222, 250}, {250, 250}, {278, 250}};
  const Points longStreet = {{100, 150}, {250, 150}, {400, 150}};
  using Priorities =
      PondraEngine::StrategyPriorities;  // By kind: stacking, overrun, compression, reduction, abbreviation.
  const struct {
    const char* name;
    Priorities priorities;
    std::function<void(const ResultLabel&)> check;
  } cases[] = {
      {"stacking", {1, 3, 5, 4, 2}, [](const ResultLabel& label) { EXPECT_THAT(label.lines, SizeIs(2)); }},
      {"overrun",
       {5, 1, 4, 3, 2},
       [](const ResultLabel& label) {
         EXPECT_EQ(label.text, u"Grand Avenue");
         EXPECT_GT(label.bounds.xmax - label.bounds.xmin, 56.0);
         EXPECT_THAT(label, IsInside({202, 230, 298, 270}));
       }},
      {"reduction",
       {5, 4, 3, 1, 2},
       [](const ResultLabel& label) {
         EXPECT_EQ(label.text, u"Grand Avenue");
         EXPECT_LT(label.fontSize, test_font::c_size);
       }},
      {"abbreviation", {5, 4, 3, 2, 1}, [](const ResultLabel& label) { EXPECT_EQ(label.text, u"Grand Av"); }},
  };
  for (const int quality : c_qualities) {
    for (const auto& [name, priorities, check] : cases) {
      SCOPED_TRACE(testing::Message() << name << " first, quality " << quality);
      TestMap map;
      map.SetQuality(quality);
      LineClass& streets = map.streetClass();
      streets.Stack();
      streets->SetMaxOverrun(20.0);
      streets->SetMinReductionFactor(5.0);
      streets->SetReductionStep(1.0);
      streets->SetAbbreviation(AbbreviationMode::Dictionary);
      streets->SetDictionaryIndex(
          map.AddDictionary(u"streets", {{u"Avenue", u"Av", PondraEngine::DictionaryRecordType::Tran}}));
      streets.strategyPriorities = priorities;
      map.AddStreet(shortStreet, c_name);
      map.AddStreet(longStreet, u"Grand Avenue North");

      const MapResult result = map.Place();
      check(result.Label(c_name));
      EXPECT_THAT(result.Label(c_name), Not(IsClearOf(Envelope{222, 245, 278, 255}))) << "it stays on its street";

      const ResultLabel full = result.Label(u"Grand Avenue North");
      EXPECT_EQ(full.text, u"Grand Avenue North");
      EXPECT_THAT(full.lines, SizeIs(1));
      EXPECT_DOUBLE_EQ(full.fontSize, test_font::c_size);
      EXPECT_THAT(full, FollowsLine(longStreet, 1.5));
    }
  }
}

// Side streets leave the main street on the label's side at two inner vertices; the label beside the main street
// stands midway between them, not at the middle of the street (x = 250).
TEST(StreetLabels, BesideAStreetCentreBetweenTwoSideJunctions) {
  constexpr std::u16string_view c_name = u"Mill Road";
  const struct {
    double first;
    double second;
  } cases[] = {{100, 440}, {60, 400}};
  for (const int quality : c_qualities) {
    for (const auto& [first, second] : cases) {
      SCOPED_TRACE(testing::Message() << first << " to " << second << ", quality " << quality);
      TestMap map;
      map.SetQuality(quality);
      LineClass& streets = map.streetClass();
      streets->SetPlacementCode(LinePlacementCode::CurvedBeside);
      streets->SetLineCode(LabelSide::Above);
      streets->SetOffset({.offset = 2.0});
      map.AddStreet({{20, 200}, {first, 200}, {second, 200}, {480, 200}}, c_name);
      map.AddStreet({{first, 200}, {first, 400}}, u"West Lane");
      map.AddStreet({{second, 200}, {second, 400}}, u"East Lane");

      const ResultLabel label = map.Place().Label(c_name);
      EXPECT_NEAR(label.centre.x, (first + second) / 2, 3.0);
      EXPECT_GT(QuadVectorEnvelope(label.InkBoxes()).ymin, 200.0) << "above the street";
      ExpectUpright(label);
    }
  }
}

TEST(StreetLabels, NoneReadsBackwards) {
  const Points directions[] = {
      {{100, 100}, {400, 400}}, {{400, 400}, {100, 100}}, {{100, 400}, {400, 100}},
      {{400, 100}, {100, 400}}, {{250, 50}, {250, 450}},  {{250, 450}, {250, 50}},
  };
  for (const int quality : c_qualities) {
    for (const LinePlacementCode code : {LinePlacementCode::Curved, LinePlacementCode::CurvedBeside,
                                         LinePlacementCode::Straight, LinePlacementCode::StraightBeside}) {
      for (const Points& line : directions) {
        SCOPED_TRACE(testing::Message() << "quality " << quality << ", code " << static_cast<int>(code) << ", from "
                                        << line.front().x << " " << line.front().y);
        TestMap map;
        map.SetQuality(quality);
        map.streetClass()->SetPlacementCode(code);
        map.AddStreet(line, u"Long Acre Street");
        const ResultLabel label = map.Place().Label(u"Long Acre Street");
        ExpectUpright(label);
        const std::vector<PlacedWord> words = WordsOf(label);
        for (const PlacedWord& word : words) {
          for (size_t index = 1; index < word.boxes.size(); ++index) {
            // Along the base of the characters, each follows the one before.
            const Point2D base = word.boxes[index - 1][1] - word.boxes[index - 1][0];
            const Point2D step = QuadCentre(word.boxes[index]) - QuadCentre(word.boxes[index - 1]);
            EXPECT_GT(base.x * step.x + base.y * step.y, 0.0);
          }
        }
      }
    }
  }
}

// A second copy of the name on a street without a repetition interval is moved along the street to a free stretch. The
// street is 300 long and the name 42 wide, so its centre may stand from 121 to 379, and left of 209 or right of 291 it
// keeps clear of the barrier. The first copy stands just left of the barrier, so the second goes elsewhere: sweeping in
// steps of 10 or 5 percent, the first free place is 10 percent in (5 runs over the start); at the best quality it is
// the middle of the wider free stretch, the far side from 291 to 379, so 335, give or take a percent.
TEST(StreetLabels, ASecondCopyOfTheNameMovesAlongItsStreetOffABarrier) {
  const Points line = {{100, 100}, {400, 100}};
  const Envelope barrier{230, 90, 270, 110};
  for (const auto& [quality, centre, tolerance] : {std::tuple(1, 130.0, 1.0), {2, 130.0, 1.0}, {3, 335.0, 3.5}}) {
    SCOPED_TRACE(testing::Message() << "quality " << quality);
    TestMap map;
    map.SetQuality(quality);
    map.AddStreet(line, u"Elm Row").AddLabel(u"Elm Row", map.streetClass());
    map.AddBarrier(barrier);
    const std::vector<ResultLabel> labels = map.Place().Labels(u"Elm Row");
    ASSERT_THAT(labels, SizeIs(2));
    for (const ResultLabel& label : labels) EXPECT_THAT(label, AllOf(IsClearOf(barrier), FollowsLine(line, 1.5)));
    const ResultLabel& copy = labels.back();
    ASSERT_THAT(copy.InkBoxes(), SizeIs(6));
    const Envelope ink = QuadVectorEnvelope(copy.InkBoxes());
    EXPECT_NEAR((ink.xmin + ink.xmax) * 0.5, centre, tolerance);
  }
}

// A barrier lies across the middle of the street, where the name would stand best. The street is 300 long and "Elm
// Row" 42 wide, so the name fits whole on either side of the barrier, and it moves there instead of being dropped.
TEST(StreetLabels, TheNameMovesOffABarrierAcrossItsStreet) {
  const Points line = {{100, 100}, {400, 100}};
  const Envelope barrier{230, 90, 270, 110};
  for (const int quality : c_qualities) {
    SCOPED_TRACE(testing::Message() << "quality " << quality);
    TestMap map;
    map.SetQuality(quality);
    map.AddStreet(line, u"Elm Row");
    map.AddBarrier(barrier);
    const MapResult result = map.Place();
    ASSERT_TRUE(result.IsPlaced(u"Elm Row"));
    EXPECT_THAT(result.Label(u"Elm Row"), AllOf(IsClearOf(barrier), FollowsLine(line, 1.5)));
  }
}

TEST(StreetLabels, ANarrowUShowsOneWordOnEachLeg) {
  TestMap map;
  map.eng().SetConnection(false);
  map.AddStreet({{100, 100}, {100, 300}, {160, 300}, {160, 100}}, u"Elm Way");
  const std::vector<ResultLabel> labels = map.Place().Labels(u"Elm Way");
  ASSERT_EQ(labels.size(), 2u);
  for (const ResultLabel& label : labels) {
    const Envelope ink = QuadVectorEnvelope(label.InkBoxes());
    const double legX = label.text == u"Elm" ? 100.0 : 160.0;
    EXPECT_TRUE(label.text == u"Elm" || label.text == u"Way");
    EXPECT_NEAR((ink.xmin + ink.xmax) * 0.5, legX, 10.0);
    EXPECT_GT(ink.ymin, 100.0);
    EXPECT_LT(ink.ymax, 300.0);
  }
  EXPECT_NE(labels[0].text, labels[1].text);
}

}  // namespace
}  // namespace pondra

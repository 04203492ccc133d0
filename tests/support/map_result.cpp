/*
 * Copies the engine's labels into plain results and builds the matchers that tests put to them.
 * ReadResults runs through both result lists and turns each label into a ResultLabel by Describe.
 * Except for the one on the centre, the matchers for a label hand a test for a single character
 * box to HasEveryCharacter, which puts it to the slightly shrunk box of every character that is
 * not blank. The matcher for a whole map compares its placed labels in pairs with the same means.
 */
#include "support/map_result.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "geometry/angle.h"
#include "geometry/path/polyline.h"
#include "geometry/ring.h"
#include "model/api/label_engine.h"
#include "model/results/placed_label.h"
#include "model/style/font.h"
#include "support/text16.h"

namespace pondra {
namespace {

using testing::PrintToString;

/// Boxes are shrunk by this factor before they are tested, since positions are kept in single precision.
constexpr double c_roundingAllowance = 0.999;

ResultLabel Describe(PondraEngine::PlacedLabel& result) {
  // A result of another class ends in std::bad_cast here, not in a half-filled description.
  auto& label = dynamic_cast<PlacedLabel&>(result);
  std::vector<std::u16string> lines;
  for (int line = 0; line < label.GetLineCount(); ++line) {
    const auto [first, last] = label.GetLine(line);
    // The last index belongs to the line, hence the + 1: from 4 to 8 are five characters.
    lines.push_back(label.GetPlacedText().substr(first, last - first + 1));
  }
  return {.givenText = label.OriginalText(),
          .text = label.GetPlacedText(),
          .lines = lines,
          .id = label.id(),
          .boxes = label.boxes,
          .bounds = label.GetBoundingBox(),
          .centre = label.GetCentre(),
          .size = label.GetOrientedSize(),
          .angleDegrees = ToDegrees(label.angle()),
          .leader = label.GetLeaderLine(),
          .layout = label.GetLayoutState(),
          .justification = label.GetJustification(),
          .fontSize = label.font()->GetSize(),
          .widthFactor = label.font()->GetWidthFactor(),
          .characterSpacing = label.GetCharacterSpacing(),
          .wordSpacing = label.GetWordSpacing()};
}

// Searches by the text as given, not as placed, and returns the first of several that share it. A
// missing label throws, so the test fails with the list and the text named.
ResultLabel FirstWithText(const std::vector<ResultLabel>& labels, std::u16string_view text, const std::string& list) {
  const auto found = std::ranges::find(labels, text, &ResultLabel::givenText);
  if (found == labels.end()) throw std::out_of_range("no " + list + " label \"" + ToUtf8(text) + '"');
  return *found;
}

// Only the label under test is shrunk; what it is compared with keeps its full size. A box 10 wide
// is tested as 9.99, so that neighbours which merely touch do not count as overlapping.
std::vector<Quad> ShrunkInkBoxes(const ResultLabel& label) {
  std::vector<Quad> boxes = label.InkBoxes();
  for (Quad& box : boxes) ScaleQuad(box, c_roundingAllowance);
  return boxes;
}

bool OverlapsNone(const Quad& box, const std::vector<Quad>& others) {
  return std::ranges::none_of(others, [&](const Quad& other) { return QuadsOverlap(box, other); });
}

// Takes the line as pairs of consecutive points, so a line of fewer than two points meets nothing.
// The start point is tested as well, which catches a segment that lies wholly within the box.
bool MeetsLine(const Quad& box, const std::vector<Point2D>& line) {
  const auto meets = [&](Point2D start, Point2D end) {
    return PointInQuad(box, start) || QuadTouchesSegment(box, start, end);
  };
  return std::ranges::adjacent_find(line, meets) != line.end();
}

MATCHER_P2(EveryCharacter, holds, description, (negation ? "has a character that is not " : "is ") + description) {
  const std::vector<Quad> boxes = ShrunkInkBoxes(arg);
  // A label without ink fails, since all_of would otherwise hold for an empty list and let it pass
  // every test.
  return !boxes.empty() && std::ranges::all_of(boxes, holds);
}

// The matcher outlives the call that makes it, so a predicate has to own what it uses: the callers
// below capture by value.
testing::Matcher<ResultLabel> HasEveryCharacter(std::function<bool(const Quad&)> holds, std::string description) {
  return EveryCharacter(std::move(holds), std::move(description));
}

MATCHER_P2(HasCentreNear, point, tolerance, "") { return PointDistance(arg.centre, point) <= tolerance; }

MATCHER(HasSeparateLabels, "") {
  // Takes each pair once, so four labels make six comparisons, and stops at the first overlap.
  // Unplaced labels are not looked at, and a map with fewer than two placed labels passes.
  for (auto label = arg.placed.begin(); label != arg.placed.end(); ++label) {
    for (auto other = label + 1; other != arg.placed.end(); ++other) {
      // Disjoint bounds settle a pair cheaply. Bounds that overlap prove nothing yet, as with
      // slanting labels, so the characters decide then.
      if (EnvelopesDisjoint(label->bounds, other->bounds) || IsClearOf(*other).Matches(*label)) continue;
      *result_listener << "where " << PrintToString(*label) << " overlaps " << PrintToString(*other);
      return false;
    }
  }
  return true;
}

}  // namespace

// Relies on boxes running parallel to the placed text, with a box at the index of each character
// that is not blank.
std::vector<Quad> ResultLabel::InkBoxes() const {
  std::vector<Quad> ink;
  for (size_t index = 0; index < text.size(); ++index) {
    if (!IsBlankChar(text[index])) ink.push_back(boxes[index]);
  }
  return ink;
}

ResultLabel MapResult::Label(std::u16string_view givenText) const { return FirstWithText(placed, givenText, "placed"); }

ResultLabel MapResult::Unplaced(std::u16string_view givenText) const {
  return FirstWithText(unplaced, givenText, "unplaced");
}

// Unlike Label, gives an empty list when nothing matches, and otherwise all matches in the order
// they were read.
std::vector<ResultLabel> MapResult::Labels(std::u16string_view givenText) const {
  std::vector<ResultLabel> labels;
  std::ranges::copy_if(placed, std::back_inserter(labels),
                       [&](const auto& label) { return label.givenText == givenText; });
  return labels;
}

MapResult ReadResults(PondraEngine::LabelEngine& engine) {
  MapResult result;
  // Without this, a second reading would go on from where the last one stopped.
  engine.ResetResultCursors();
  while (auto* const label = engine.NextPlacedLabel()) result.placed.push_back(Describe(*label));
  while (auto* const label = engine.NextUnplacedLabel()) result.unplaced.push_back(Describe(*label));
  return result;
}

void PrintTo(const ResultLabel& label, std::ostream* out) {
  *out << '"' << ToUtf8(label.text) << "\" in " << PrintToString(label.bounds) << " at " << label.angleDegrees
       << " degrees on " << label.lines.size() << " line(s)";
}

void PrintTo(const MapResult& result, std::ostream* out) {
  *out << "placed " << PrintToString(result.placed) << ", unplaced " << PrintToString(result.unplaced);
}

testing::Matcher<ResultLabel> IsClearOf(const Envelope& box) {
  return HasEveryCharacter([box](const Quad& character) { return !QuadsOverlap(character, QuadFromEnvelope(box)); },
                           "clear of " + PrintToString(box));
}

// The ink of the other label is collected once, when the matcher is made. If it has none, nothing
// can overlap it.
testing::Matcher<ResultLabel> IsClearOf(const ResultLabel& other) {
  return HasEveryCharacter([ink = other.InkBoxes()](const Quad& character) { return OverlapsNone(character, ink); },
                           "clear of " + PrintToString(other));
}

testing::Matcher<ResultLabel> IsClearOfLine(const std::vector<Point2D>& line) {
  return HasEveryCharacter([line](const Quad& character) { return !MeetsLine(character, line); },
                           "clear of the line " + PrintToString(line));
}

testing::Matcher<ResultLabel> IsInside(const Envelope& box) {
  return HasEveryCharacter(
      [box](const Quad& character) { return EnvelopeContainsEnvelope(box, QuadEnvelope(character)); },
      "inside " + PrintToString(box));
}

// Both conditions are needed: the centre alone would let a corner stick out, and the line test
// alone would accept a character wholly outside. MeetsLine adds no closing edge, so that edge is
// tested only if the ring repeats its first point.
testing::Matcher<ResultLabel> IsInsideRing(const std::vector<Point2D>& ring) {
  const auto inside = [ring](const Quad& character) {
    return LocatePointInRing(QuadCentre(character), ring) == RingLocation::Inside && !MeetsLine(character, ring);
  };
  return HasEveryCharacter(inside, "inside the ring " + PrintToString(ring));
}

// Measures from the centre of each character to the nearest point of the line, so the distance has
// to allow for half the height of the text and any offset from the line.
testing::Matcher<ResultLabel> FollowsLine(const std::vector<Point2D>& line, double distance) {
  const auto near = [path = Polyline(line), distance](const Quad& character) {
    return PointDistance(QuadCentre(character), path.NearestPoint(QuadCentre(character))) <= distance;
  };
  return HasEveryCharacter(near, "within " + PrintToString(distance) + " of the line " + PrintToString(line));
}

testing::Matcher<ResultLabel> IsCentredAt(Point2D point, double tolerance) { return HasCentreNear(point, tolerance); }

testing::Matcher<MapResult> HasNoOverlaps() { return HasSeparateLabels(); }

}  // namespace pondra

#pragma once

#include <gmock/gmock.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/quad.h"
#include "model/api/labels.h"
#include "support/printers.h"

// What a run gives its host, as plain values in map units, and matchers for what a map must look like.

namespace PondraEngine {
class LabelEngine;
}

namespace pondra {

struct ResultLabel {
  std::u16string givenText;           ///< As the host gave it.
  std::u16string text;                ///< As placed: perhaps abbreviated.
  std::vector<std::u16string> lines;  ///< The placed text of each line.
  int32_t id = 0;

  std::vector<Quad> boxes;  ///< One for each character of `text`.
  Envelope bounds;          ///< With the label's box, if it has one.
  Point2D centre;
  PondraEngine::TextSize size;  ///< Along and across its direction.
  double angleDegrees = 0.0;    ///< Of its first character, from -180 to 180.
  std::vector<Point2D> leader;  ///< Ends on the feature.

  PondraEngine::LayoutState layout = PondraEngine::LayoutState::Straight;
  PondraEngine::Justification justification = PondraEngine::Justification::Centre;
  double fontSize = 0.0;
  double widthFactor = 0.0;
  double characterSpacing = 0.0;
  double wordSpacing = 0.0;

  /// The boxes of the characters that are not blank.
  std::vector<Quad> InkBoxes() const;
};

struct MapResult {
  std::vector<ResultLabel> placed;
  std::vector<ResultLabel> unplaced;

  /// The first placed, or unplaced, label that was given this text. Throws, and so fails the test, when there is none.
  ResultLabel Label(std::u16string_view givenText) const;
  ResultLabel Unplaced(std::u16string_view givenText) const;

  /// All the placed labels that were given this text.
  std::vector<ResultLabel> Labels(std::u16string_view givenText) const;
  bool IsPlaced(std::u16string_view givenText) const { return !Labels(givenText).empty(); }
};

/// Reads both result lists from their start.
MapResult ReadResults(PondraEngine::LabelEngine& engine);

void PrintTo(const ResultLabel& label, std::ostream* out);
void PrintTo(const MapResult& result, std::ostream* out);

// The matchers look at the characters that are not blank. To touch is not to overlap, and neither is a rounding error.

testing::Matcher<ResultLabel> IsClearOf(const Envelope& box);
testing::Matcher<ResultLabel> IsClearOf(const ResultLabel& other);
testing::Matcher<ResultLabel> IsClearOfLine(const std::vector<Point2D>& line);
testing::Matcher<ResultLabel> IsInside(const Envelope& box);

/// `ring` is closed.
testing::Matcher<ResultLabel> IsInsideRing(const std::vector<Point2D>& ring);

/// The middle of every character lies within `distance` of the line.
testing::Matcher<ResultLabel> FollowsLine(const std::vector<Point2D>& line, double distance);

testing::Matcher<ResultLabel> IsCentredAt(Point2D point, double tolerance);

/// No two placed labels overlap.
testing::Matcher<MapResult> HasNoOverlaps();

}  // namespace pondra

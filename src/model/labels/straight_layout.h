#pragma once

#include <cstdint>

#include "geometry/point.h"
#include "model/api/labels.h"
#include "model/api/style.h"

// Lays the characters of a placed label on a straight baseline, and answers questions about the baselines of any placed
// label. Characters, lines and words count from 0; angles are in radians.

namespace pondra {

class PlacedLabel;

/// Where the anchor of a run of text lies, in heights of the capitals above the baseline: 0, a half, or 1.
enum class VerticalAlignment : int32_t { Baseline = 0, Middle = 1, Top = 2 };

/// As the end of a range: the label's last character.
inline constexpr int c_toLastCharacter = -1;

/// Gives `characters` their boxes, one after the other along the label's angle, with the font's character spacing and
/// kerning between them. The run starts at the anchor, is centred on it or ends at it, as `justification` says.
void LayOutStraightRun(PlacedLabel& label, PondraEngine::TextRange characters, Point2D anchor,
                       VerticalAlignment alignment, PondraEngine::Justification justification);

/// Sets the box that reaches `ascent` above the baseline and `depth` below it. Boxes that are missing before it become
/// copies of it.
void SetCharacterBox(PlacedLabel& label, int index, PondraEngine::CharacterEdge baseline, double ascent, double depth);

/// Sets the box of a character whose baseline leaves `start` along the unit vector `direction`; returns its width.
double PlaceCharacterAt(PlacedLabel& label, int index, Point2D start, Point2D direction);

/// The unit vector along a character's baseline; (0, 1) for a character without width.
Point2D BaselineDirection(const PlacedLabel& label, int index);

/// The angle of that vector; 0 for a label without characters.
double BaselineAngle(const PlacedLabel& label, int index);

void SetAngleFromFirstCharacter(PlacedLabel& label);

/// How far the sines of two baseline angles may differ for the characters to count as running the same way.
inline constexpr double c_sameDirectionTolerance = 0.002;

/// Whether all of `characters` run the way that the first does. True for an empty range.
bool HaveSameDirection(const PlacedLabel& label, PondraEngine::TextRange characters);

/// Where the baseline of a line starts.
Point2D LineStartPoint(const PlacedLabel& label, int line);

/// The anchor from which `LayOutStraightRun` would lay a line where it stands.
Point2D LineAnchorPoint(const PlacedLabel& label, int line, PondraEngine::Justification justification,
                        VerticalAlignment alignment);

enum class TextLevel : int32_t { WholeText = 0, Line = 1, DrawingSegment = 2, Word = 3 };

/// The characters of a line, a drawing segment or a word; or of all the lines, when `segment` is not read.
PondraEngine::TextRange TextSegmentRange(const PlacedLabel& label, TextLevel level, int segment);

/// What the label's class does with a character when it stacks a text.
PondraEngine::SeparatorType GetSeparatorTypeOf(const PlacedLabel& label, char16_t character);

/// Whether a separator stays in the text at a break: at the end of the earlier line, or at the start of the later one.
constexpr bool SeparatorEndsLine(PondraEngine::SeparatorType type) {
  return type == PondraEngine::SeparatorType::EndsLine || type == PondraEngine::SeparatorType::ForcedEndsLine;
}
constexpr bool SeparatorStartsLine(PondraEngine::SeparatorType type) {
  return type == PondraEngine::SeparatorType::StartsLine || type == PondraEngine::SeparatorType::ForcedStartsLine;
}

/// The angle at `vertex` from the direction of `from` to that of `to`: -pi to pi, counter-clockwise.
double SignedAngle(Point2D from, Point2D vertex, Point2D to);

/// The point `distance` beyond `third` of a line that bends there as it does at `second`. A step without length counts
/// as running to the right.
Point2D ContinueTurn(Point2D first, Point2D second, Point2D third, double distance);

}  // namespace pondra

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pondra/core_types.h"

// The labels as a host sees them: the raw label that it hands in, and the formed and placed label that it gets back.
// Characters, lines and words count from 0. Lengths and coordinates are in map units, angles in radians.

namespace PondraEngine {

class Feature;
class Font;
class LabelClass;
class LabelPlacementProperties;

/// What a host has measured of one text with the real font. Any of the lists may be short or empty: the font's own
/// metrics stand in for what is missing.
struct MeasuredText {
  /// In the unit of `size`.
  struct Character {
    double width = 0.0;
    double ascent = 0.0;
    double descent = 0.0;  ///< Positive below the baseline.
  };

  /// In map units.
  struct Line {
    double hostValue = 0.0;  ///< Carried and scaled, but never read.
    double height = 0.0;
    double gapBelow = 0.0;
  };

  /// The marks of a run that reads against the direction of a mirrored map. A run of one character has both.
  static constexpr uint8_t c_runStart = 16;
  static constexpr uint8_t c_runEnd = 1;

  double size = 0.0;            ///< The font size at which the host measured.
  double widthPercent = 100.0;  ///< The width factor at which it measured.
  std::vector<Character> characters;
  std::vector<Line> lines;        ///< The last one serves for all further lines.
  std::vector<uint8_t> runMarks;  ///< One for each character.
  bool hasClusters = false;       ///< Some characters attach to the one before them, as combining marks do.
};

/// The engine's copy of a `MeasuredText`. A host can only hand it to a label.
class LabelMetrics {
 public:
  virtual ~LabelMetrics() = default;
};

/// What became of a label in a run.
enum class ResultStatus : int32_t {
  Placed = 0,
  Excluded = 1,  ///< Taken out before placing was tried; it is in neither result list.
  Unplaced = 2,
};

/// One text of one feature. A host sets its class last, since that prepares the text from everything else.
class RawLabel {
 public:
  static constexpr int c_userValueCount = 3;

  /// The text in use, zero-terminated.
  virtual const char16_t* GetText() const = 0;

  /// Those of the label's class; null without a class.
  virtual LabelPlacementProperties* GetPlacementProperties() const = 0;

  /// A feature that this engine did not make counts as none.
  virtual void SetFeature(Feature* feature) = 0;

  /// The font that the label is set in; null without a class.
  virtual Font* GetFont() const = 0;

  /// Whether the font alone cannot measure the text, as with formatting tags. Such a text is not abbreviated.
  virtual bool GetFormatted() const = 0;
  virtual bool SetFormatted(bool formatted) = 0;

  /// Whether the text holds line breaks of its own.
  virtual bool GetMultiLine() const = 0;
  virtual bool SetMultiLine(bool multiLine) = 0;

  /// Whether the label has metrics that say that its characters form clusters.
  virtual bool HasCharacterMetrics() const = 0;

  /// The metrics stay the engine's, and several labels of one text may share them. Null for none.
  virtual void SetLabelMetrics(LabelMetrics* metrics) = 0;

  virtual void SetAngle(double angle) = 0;

  /// The line of a stacked text that carries the label's base line, counted from 1; 0 for none.
  virtual void SetReferenceLine(int32_t line) = 0;

  /// Three values that a host may keep with a label and find again in its result. Any other index reads as 0 and is
  /// ignored when written. The setter returns the index.
  virtual std::intptr_t GetUserValue(int index) const = 0;
  virtual int SetUserValue(std::intptr_t value, int index) = 0;

  virtual ResultStatus GetResultStatus() const = 0;

  /// Gives the label its class and prepares its text for it. Refuses, with false and no change, a class that is null or
  /// lacks placement properties or a font.
  virtual bool SetLabelClass(LabelClass* labelClass) = 0;

  /// False without a class.
  virtual bool IsStreetLabel() const = 0;

  virtual ~RawLabel() = default;
};

/// A run of characters or of words, both ends included. It is empty when `last` is below `first`.
struct TextRange {
  int first = 0;
  int last = -1;

  friend bool operator==(const TextRange&, const TextRange&) = default;
};

/// How the characters of a formed label stand to one another.
enum class LayoutState : int32_t {
  Straight = 0,   ///< All run in one direction.
  Irregular = 1,  ///< Curved, or stacked in no regular way.
  Justified = 2,  ///< Stacked in lines that have a justification.
};

enum class Justification : int32_t { Left = 0, Centre = 1, Right = 2 };

/// A label whose text has been laid out. The text falls into lines, and these into parts, which are its words. A unit
/// is what a host draws in one go: either a line or a part.
class FormedLabel : public virtual RawLabel {
 public:
  virtual int GetLineCount() const = 0;
  virtual int GetUnitCount() const = 0;
  virtual int GetCharacterCount() const = 0;

  /// The text's own breaks when it is multi-line, else one less than its lines.
  virtual int GetLineBreakCount() const = 0;
  virtual int GetPartCount() const = 0;

  virtual bool IsStraight() const = 0;
  virtual bool IsJustified() const = 0;
  virtual bool IsIrregular() const = 0;

  /// Whether each line can be drawn as one straight run.
  virtual bool UsesLineUnits() const = 0;
  virtual bool NeedsJustification() const = 0;

  /// The characters of a line or a part; an empty range when there is no such one.
  virtual TextRange GetLine(int line) const = 0;
  virtual TextRange GetPart(int part) const = 0;

  /// Those of the font that the label is set in.
  virtual double GetCharacterSpacing() const = 0;
  virtual double GetWordSpacing() const = 0;

  virtual Justification GetJustification() const = 0;

  /// Null unless placing changed the size or the spacing of the label's font.
  virtual Font* GetOwnFont() const = 0;
  virtual Font* GetClassFont() const = 0;

  virtual LayoutState GetLayoutState() const = 0;
};

/// A character's baseline, or one of its edges.
struct CharacterEdge {
  pondra::ZtPoint start;
  pondra::ZtPoint end;
};

struct TextSize {
  double width = 0.0;
  double height = 0.0;
};

/// What happens to a character at which a text is broken.
enum class LineBreakKind : int32_t {
  FurtherRemoved = 1,  ///< Removed, following another removed one.
  FirstRemoved = 4,    ///< The separator that the break replaces.
  EndsLine = 5,        ///< A separator that stays at the end of the earlier line.
  BeginsLine = 6,      ///< A separator that stays at the start of the later line.
};

struct LineBreak {
  int character = 0;
  LineBreakKind kind = LineBreakKind::FirstRemoved;

  friend bool operator==(const LineBreak&, const LineBreak&) = default;
};

/// A label as it leaves a run: its text as placed, with a box for every character. A character's index must lie within
/// that text.
class PlacedLabel : public virtual FormedLabel {
 public:
  virtual char16_t GetCharacter(int index) const = 0;
  virtual const std::u16string& GetPlacedText() const = 0;

  virtual CharacterEdge GetCharacterBaseline(int index) const = 0;
  virtual pondra::ZtPoint GetCharacterBaselineStart(int index) const = 0;
  virtual pondra::ZtPoint GetCharacterBaselineEnd(int index) const = 0;

  /// The middle of the box that holds all characters and is turned by the label's angle.
  virtual pondra::ZtPoint GetCentre() const = 0;

  /// From the bottom of the character's box to its top.
  virtual CharacterEdge GetCharacterLeftEdge(int index) const = 0;
  virtual CharacterEdge GetCharacterRightEdge(int index) const = 0;

  virtual TextSize GetCharacterSize(int index) const = 0;

  /// The size of the box of `GetCentre`.
  virtual TextSize GetOrientedSize() const = 0;

  /// Holds all characters and the outline of the label's box.
  virtual pondra::ZtEnvelope GetBoundingBox() = 0;

  /// The closed ring of the box behind the text, with a margin of half `marginFactor` font sizes.
  virtual std::array<pondra::ZtPoint, 5> GetBackgroundBox(double marginFactor) = 0;

  /// The point from which that box is built: on the last baseline, below the start of the widest line.
  virtual pondra::ZtPoint GetBackgroundOrigin() = 0;

  virtual double GetAverageWordGap() const = 0;
  virtual double GetAverageLetterGap() const = 0;

  /// The points of the leader line, from the label to its anchor on the feature; the anchor alone without a leader.
  virtual std::vector<pondra::ZtPoint> GetLeaderLine() = 0;

  /// The characters at which the text is broken, and their number.
  virtual int CountLineBreaks() const = 0;
  virtual std::vector<LineBreak> GetLineBreaks() const = 0;

  /// Reverses the order of the words' boxes within each line.
  virtual void ReverseWordOrder() = 0;

  /// Whether the text is in an East Asian script and runs more downward than sideways.
  virtual bool IsReadingDownward() const = 0;
};

}  // namespace PondraEngine

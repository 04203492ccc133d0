#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How labels and features look: fonts, boxes, symbols, stacking rules and dictionaries, and the label class that binds
// them. The engine makes and owns every object behind these interfaces but the FontMetricsHelper. Lengths are in map
// units.
namespace PondraEngine {

class FontMetrics;
class LabelPlacementProperties;

/// The room that one character takes. Font metrics give it as fractions of the font size, a font in map units.
struct CharacterMetrics {
  double width = 0.0;    ///< The advance to the next character.
  double ascent = 1.0;   ///< The top of the glyph above the baseline.
  double descent = 0.0;  ///< The bottom of the glyph: negative below the baseline.

  friend bool operator==(const CharacterMetrics&, const CharacterMetrics&) = default;
};

/// Measures a real font for the engine. The host implements it, and keeps it alive as long as the metrics that use it.
class FontMetricsHelper {
 public:
  /// Gives `metrics` the font-wide ratios, and the characters and kerning pairs below code 256: the engine never asks
  /// for those.
  virtual void Initialise(FontMetrics& metrics) = 0;
  virtual CharacterMetrics GetCharacterMetrics(char16_t code) = 0;
  /// What is added to the gap between two characters, as a fraction of the average character width.
  virtual double GetKerning(char16_t first, char16_t second) = 0;
  virtual bool UsesKerning() const = 0;
  virtual ~FontMetricsHelper() = default;
};

/// The proportions of a typeface, whatever its size.
class FontMetrics {
 public:
  /// Replaces what is known of the character, and so forgets the kerning pairs that it begins.
  virtual void AddCharacterMetrics(char16_t code, const CharacterMetrics& metrics) = 0;
  /// Ignored for an amount of 0, and for a first character from 256 up that has no metrics yet.
  virtual void AddKerningPair(char16_t first, char16_t second, double amount) = 0;
  /// The average character width per unit of text height; 0.5 at first.
  virtual void SetWordSpacingRatio(double ratio) = 0;
  /// The height of the capitals per unit of font size; 0.75 at first. Ignored unless positive.
  virtual void SetHeightRatio(double ratio) = 0;
  /// The extra distance between lines per unit of font size; 0 at first.
  virtual void SetLeadingRatio(double ratio) = 0;
  virtual double GetLeadingRatio() const = 0;
  /// The font size, which is the height of the character cell, per unit of nominal size; 1.1 at first.
  virtual void SetLineSpacingFactor(double factor) = 0;
  /// Attaches the source (null detaches it) and lets it fill these metrics at once.
  virtual void SetMetricsSource(FontMetricsHelper* source) = 0;
  virtual ~FontMetrics() = default;
  /// An unknown character from 256 up is measured by the source, once. Other unknown characters, and all of them
  /// without a source, have the default metrics.
  virtual CharacterMetrics GetCharacterMetrics(char16_t code) = 0;
  /// The stored amount, or 0. The source is asked only while `first` is 256 or more and has no metrics.
  virtual double GetKerning(char16_t first, char16_t second) = 0;
};

/// What a font is made from.
struct FontDescription {
  double size = 0.0;               ///< The height of the character cell.
  FontMetrics* metrics = nullptr;  ///< Made by the engine; without it the font has average proportions.
  double widthFactor = 1.0;        ///< Widens or narrows every character.
  double lineHeight = 0.0;         ///< From one baseline to the next.
  double characterSpacing = 0.0;   ///< Added between characters.
  double wordSpacing = 0.0;        ///< The gap between words; 0 asks for Font::DefaultWordSpacing.
  int32_t hostValue = 0;           ///< The text colour. Lines whose labels differ in it are not joined.
  int32_t kind = 1;                ///< 2 sets the font's kind flag.
};

/// A typeface at one size, with its spacings.
class Font {
 public:
  virtual double GetSize() const = 0;
  virtual void SetSize(double size) = 0;
  /// The distance from one baseline to the next.
  virtual double GetLineHeight() const = 0;
  virtual void SetLineHeight(double height) = 0;
  virtual double GetWidthFactor() const = 0;
  /// The width of the space character.
  virtual double GetSpaceWidth() const = 0;
  /// The average character width. It is also the unit of the spacings and clearances that are given in percent.
  virtual double DefaultWordSpacing() const = 0;
  virtual double GetLineSpacingFactor() const = 0;
  virtual void SetCharacterSpacing(double spacing) = 0;
  virtual void SetWordSpacing(double spacing) = 0;
  /// Sets the line height to the typeface's own plus `extraLeading`, which may be negative.
  virtual void SetLeading(double extraLeading) = 0;
  /// The two flags are kept for the host; they do not change any placement.
  virtual void SetKindFlag(bool on) = 0;
  virtual bool GetKindFlag() const = 0;
  virtual void SetSecondFlag(bool on) = 0;
  /// The size of the mask or halo around the glyphs, by which a label grows.
  virtual void SetExtraExtent(double extent) = 0;
  virtual ~Font() = default;
};

/// What is drawn behind a label. A value that is not listed is a plain box.
enum class BoxType : int32_t {
  None = 0,
  Marker = 15,         ///< A symbol behind the text, such as a road shield.
  SimpleCallout = 16,  ///< A leader line without a box.
  LineCallout = 17,    ///< A box with a leader line of some LeaderStyle.
  Balloon = 18,        ///< A box with a tapering tail.
};

/// The leader of a line callout. A value that is not listed draws none.
enum class LeaderStyle : int32_t {
  Corner = 0,      ///< Straight from the corner that faces the anchor.
  MidSide = 1,     ///< Straight from the middle of the side that faces the anchor.
  ThreePoint = 2,  ///< As MidSide, with a short arm first.
  FourPoint = 3,   ///< An arm from the far side, then level with the edge that faces the anchor, then to the anchor.
  Underline = 4,   ///< As Corner.
  Custom = 5,      ///< Drawn by the host; the engine builds none.
  CurvedClockwise = 6,
  CurvedAnticlockwise = 7,
};

/// What box properties are made from.
struct BoxDescription {
  BoxType type = BoxType::None;
  double borderWidth = 0.0;
  double leftMargin = 0.0;  ///< The margins lie between the text and the border.
  double rightMargin = 0.0;
  double topMargin = 0.0;
  double bottomMargin = 0.0;
  double calloutSize = 0.0;      ///< The width of the leader. A balloon works out its own.
  double leaderTolerance = 0.0;  ///< How far from its feature a label must be to get a leader.
  bool attachNearest = false;    ///< A simple callout starts at the end or middle nearest to the anchor.
  LeaderStyle leaderStyle = LeaderStyle::Corner;
  double sideAllowance = 0.0;  ///< Added on the left and on the right of the box.
  double minHeight = 0.0;      ///< The size of a marker behind the text.
  double minWidth = 0.0;
};

/// The box behind the labels of a class, and their leader line.
class BoxProperties {
 public:
  virtual void SetBorderWidth(double width) = 0;
  /// The widest of the four margins, scaled.
  virtual double GetBufferWidth() const = 0;
  /// A factor on the four margins; 1 at first.
  virtual void SetMarginScale(double scale) = 0;
  virtual ~BoxProperties() = default;
};

/// The outline of a point symbol. A triangle is centred on its centroid and named for where its apex or right angle is.
enum class PointShape : int32_t {
  None = 0,
  Circle = 1,
  Rectangle = 2,
  Diamond = 3,
  Star = 4,
  Cross = 5,
  SecondCross = 6,  ///< The outline of Cross.
  LeftLeaningParallelogram = 7,
  RightLeaningParallelogram = 8,
  TriangleUp = 9,
  TriangleLeft = 10,
  TriangleDown = 11,
  TriangleRight = 12,
  TriangleLowerLeft = 13,
  TriangleLowerRight = 14,
  TriangleUpperRight = 15,
  TriangleUpperLeft = 16,
};

/// How a line is drawn. The codes from Cased to LastCased, and OtherCased, have an edge on both sides of the stroke.
enum class LineSymbolCode : int32_t { Plain = 1, Cased = 3, LastCased = 8, OtherCased = 20 };

/// A feature's symbol as an obstacle for labels.
class SymbolProperties {
 public:
  /// How bad it is for a label to cover the symbol: from 0 (not at all) to 1000 (forbidden).
  virtual void SetWeight(int32_t weight) = 0;
  /// The host's number for the symbol, which is also its drawing order; 1 at first.
  virtual void SetPlotPriority(int32_t priority) = 0;
  virtual ~SymbolProperties() = default;
};

class PointSymbol : public virtual SymbolProperties {};

class LineSymbol : public virtual SymbolProperties {};

/// The weight of an area symbol is that of its outline.
class AreaSymbol : public virtual SymbolProperties {
 public:
  /// The weight of the area's inside; 0 at first. From 1000 up the area is a barrier.
  virtual void SetInteriorWeight(int32_t weight) = 0;
};

/// How a line of a stacked label breaks at a character.
struct SeparatorFlags {
  bool forced = false;      ///< The line always breaks here.
  bool visible = true;      ///< The character stays in the text at a break.
  bool breakAfter = false;  ///< A visible character ends its line; otherwise it starts the next.

  friend bool operator==(const SeparatorFlags&, const SeparatorFlags&) = default;
};

/// The same as one code: whether the break is optional or forced, and what becomes of the character.
enum class SeparatorType : int32_t {
  None = 0,
  Dropped = 1,
  EndsLine = 2,
  StartsLine = 3,
  ForcedDropped = 4,
  ForcedEndsLine = 5,
  ForcedStartsLine = 6,
};

/// The limits of a stacked label, and the justifications that its lines may take. To allow none is to allow all.
struct StackingRules {
  int32_t maxLines = 5;
  int32_t minCharsPerLine = 3;
  int32_t maxCharsPerLine = 24;
  bool justifyLeft = true;
  bool justifyCentre = true;
  bool justifyRight = true;
};

/// Where a text may be broken into lines. U+0001, which parts the segments of a text, forces a break from the start.
class StackingProperties {
 public:
  /// Forgets the separators that were added; the limits stay.
  virtual void Reset() = 0;
  /// Makes the character a separator, or replaces its flags.
  virtual void AddSeparator(char16_t character, SeparatorFlags flags) = 0;
  virtual SeparatorType GetSeparatorType(char16_t character) const = 0;
  /// The default flags for a character that is no separator.
  virtual SeparatorFlags GetSeparatorFlags(char16_t character) const = 0;
  virtual ~StackingProperties() = default;
};

/// Which words of a label an abbreviation applies to.
enum class DictionaryRecordType : int32_t {
  End = 0,   ///< "END": rewrites the text once, whether it fits or not.
  Key = 1,   ///< "KEY": any word but the last.
  Tran = 2,  ///< "TRAN": the last word, or in a Germanic language the end of any word.
};

/// The records from which the engine loads an abbreviation dictionary.
class DicRecLib {
 public:
  /// Appends a record, unless the two texts are equal.
  virtual void AddRecord(std::u16string_view keyword, std::u16string_view abbreviation, DictionaryRecordType type) = 0;
  virtual ~DicRecLib() = default;
};

/// Three keyed lists of texts that the engine keeps for the host.
class Dictionary {
 public:
  /// Makes `values` the texts of `key` in list 0, 1 or 2. Ignored for any other list.
  virtual void AddEntry(int32_t list, std::u16string_view key, std::vector<std::u16string> values) = 0;
  virtual ~Dictionary() = default;
};

/// What the labels of one class share. Its three parts may be set in any order, and must come from the same engine.
class LabelClass {
 public:
  /// The properties must be complete: the fallback placements are derived from them now. Null, and properties that no
  /// engine made, are ignored.
  virtual void SetProperties(LabelPlacementProperties* properties) = 0;
  virtual void SetFont(Font* font) = 0;
  /// Null for labels without a box or leader.
  virtual void SetBoxProperties(BoxProperties* box) = 0;
  /// Null until set.
  virtual LabelPlacementProperties* GetPlacementProperties() const = 0;
  /// Null until set.
  virtual Font* GetFont() const = 0;
  virtual ~LabelClass() = default;
};

}  // namespace PondraEngine

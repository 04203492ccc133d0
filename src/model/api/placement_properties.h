#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "model/api/style.h"

// Where the labels of a class may go, and how they may be changed to fit. Distances are in map units. A setter of one
// value returns what it has stored. A code that its enumeration does not list is stored as it comes.
namespace PondraEngine {

/// The family of rules that places a label. The placement code chooses the rule within it.
enum class PlacementType : int32_t {
  Point = 1,
  Line = 2,
  Area = 3,
  AreaAsPoint = 4,  ///< Outside the area, as if it were one large symbol.
  Street = 5,
  SpecialArea = 6,  ///< Placed as an area; the engine also notes which areas lie in it and which lines border it.
};

/// Which way the text of a point label runs.
enum class OrientationMode : int32_t { OwnAngle = 0, Horizontal = 1, AcrossOwnAngle = 2 };

/// Whether horizontal labels follow the parallels of the map's projection.
enum class GraticuleAlignment : int32_t { None = 0, Straight = 1, Curved = 2 };

/// How a label that does not fit may be shortened.
enum class AbbreviationMode : int32_t {
  None = 0,
  Dictionary = 1,
  Truncation = 2,  ///< By the dictionary if there is one, then letter by letter. 3 does the same.
};

/// What the offset of a label is measured from.
enum class OffsetMode : int32_t { FromGeometry = 0, FromSymbolEdge = 1 };

/// How far a label stands from its feature.
struct LabelOffset {
  OffsetMode mode = OffsetMode::FromSymbolEdge;
  double offset = 0.0;       ///< The least distance.
  double offsetRange = 0.0;  ///< How much farther the label may go.
  /// A line or street label that cannot be placed is tried again clear of the line, as a point label is, with the two
  /// distances below in place of the two above.
  bool hasFallback = false;
  double fallbackOffset = 0.0;
  double fallbackOffsetRange = 0.0;

  friend bool operator==(const LabelOffset&, const LabelOffset&) = default;
};

/// What the minimum size of a labelled feature is compared with.
enum class FeatureMeasure : uint8_t { Length = 0, Area = 1 };

/// When each way of making a label fit is tried, lowest first: stacking, overrun, compression, reduction, abbreviation.
using StrategyPriorities = std::array<int32_t, 5>;

/// The settings that labels of every kind have.
class LabelPlacementProperties {
 public:
  virtual PlacementType GetPlacementType() const = 0;
  /// The value of a PointPlacementCode, LinePlacementCode or AreaPlacementCode.
  virtual int32_t GetPlacementCode() const = 0;
  /// How bad it is for another label to cover this one. Clamped to 0..1000; 256 at first.
  virtual int32_t SetLabelWeight(int32_t weight) = 0;
  /// Background labels are placed first, and others may lie over them.
  virtual bool SetBackground(bool on) = 0;
  virtual OrientationMode SetOrientationMode(OrientationMode mode) = 0;
  virtual GraticuleAlignment SetGraticuleAlignment(GraticuleAlignment alignment) = 0;
  /// On at first. When off, the text follows its feature's direction even if that turns it upside down.
  virtual bool SetKeepUpright(bool on) = 0;
  virtual LabelOffset SetOffset(LabelOffset offset) = 0;
  /// The room kept around the label, in percent of the font size.
  virtual double SetLabelBuffer(double percent) = 0;
  /// Makes the buffer strict: no other label may reach into it.
  virtual bool SetBufferMode(bool strict) = 0;
  /// Keeps the label even where it overlaps.
  virtual bool SetNeverDelete(bool on) = 0;
  /// 1 is the most important. Clamped to 1..1024.
  virtual int32_t SetPriority(int32_t priority) = 0;
  /// Of labels with equal texts within this distance only one stays. 0 is off.
  virtual double SetDuplicateRange(double distance) = 0;
  /// The limits of stretching, in percent of the average character width. 0 is no limit.
  virtual double SetMaxCharSpacing(double percent) = 0;
  virtual double SetMaxWordSpacing(double percent) = 0;
  /// Rules made by the same engine; null when the labels are not stacked.
  virtual StackingProperties* SetStackingProperties(StackingProperties* stacking) = 0;
  /// No character is a separator without stacking properties.
  virtual SeparatorType GetSeparatorType(char16_t character) const = 0;
  virtual bool HasStackingProperties() const = 0;
  virtual StackingProperties* GetStackingProperties() const = 0;
  /// The smallest nominal font size that a label may be reduced to: a length, not a factor. 0 is off.
  virtual double SetMinReductionFactor(double size) = 0;
  virtual double SetReductionStep(double step) = 0;
  /// The index of an abbreviation dictionary that the engine has loaded; -1 for none.
  virtual int32_t SetDictionaryIndex(int32_t index) = 0;
  virtual AbbreviationMode SetAbbreviation(AbbreviationMode mode) = 0;
  /// How narrow the characters may be made, in percent. 100 is off.
  virtual double SetCompressionLimit(double percent) = 0;
  virtual double SetCompressionStep(double percent) = 0;
  /// Makes `zone` (1..16) the one tried at `index` (0..15; any other is ignored). Any other zone leaves a gap.
  virtual void SetZonePreference(int32_t index, int32_t zone) = 0;
  /// How far a label may run past the end or the outline of its feature. 0 is off.
  virtual double SetMaxOverrun(double distance) = 0;
  /// Whether the characters, or the words, may be spread to fill the feature.
  virtual bool GetStretchCharSpacing() const = 0;
  virtual bool SetStretchCharSpacing(bool on) = 0;
  virtual bool GetStretchWordSpacing() const = 0;
  virtual bool SetStretchWordSpacing(bool on) = 0;
  /// A feature that measures less gets no label.
  virtual void SetMinFeatureLength(double minimum, FeatureMeasure measure) = 0;
  /// Sets a property from text. A null argument or an unknown name is ignored. A value that is no number counts as 0,
  /// and a flag is on when it begins with '1', 't' or 'T'. The names are "isCJK", "neverDelete", "labelWeight",
  /// "prefZones" (up to 16 zones) and, where there are contour settings, "contourWgt" followed by the name of one of
  /// their weights with a capital, as in "contourWgtLadderLengthScore".
  virtual void SetNamedPlacementProperty(const char16_t* name, const char16_t* value) = 0;
  /// The text is set in a vertical script.
  virtual bool SetIsCJK(bool on) = 0;
  /// Builds the fitting strategies for the placement type as it is now. Without this call none is tried.
  virtual void SetStrategyPriorities(const StrategyPriorities& priorities) = 0;
  virtual ~LabelPlacementProperties() = default;
};

/// Where a label stands by its point. 11 to 18 are the eight fixed places again, in another order.
enum class PointPlacementCode : int32_t {
  Centred = 1,
  Around = 2,  ///< Wherever it fits best, by the zone preferences.
  Left = 3,
  Below = 4,
  Right = 5,
  Above = 6,
  UpperLeft = 7,
  LowerLeft = 8,
  LowerRight = 9,
  UpperRight = 10,
  AtOwnAngle = 13,  ///< In the direction of the label's own angle.
};

class PointLabelPlacementProperties : public virtual LabelPlacementProperties {
 public:
  virtual PointPlacementCode SetPlacementCode(PointPlacementCode code) = 0;
  /// Lets a label at a fixed place move by up to half a character.
  virtual bool SetShiftAllowed(bool on) = 0;
  /// An angle in radians, which is added to the angle of every label that is given the class afterwards.
  virtual double SetLabelDistance(double angle) = 0;
};

/// What a line stands for.
enum class LineLabelType : int32_t {
  Regular = 0,
  Street = 1,
  Address = 2,  ///< Keeps the direction of the line, and avoids lines of the same symbol.
  Contour = 3,
  River = 4,  ///< Follows the smoothed line.
};

/// The form of a line label and where it stands. A shifted form lies on the line, but may move a little to get clear.
enum class LinePlacementCode : int32_t {
  Horizontal = 1,
  Straight = 2,
  Curved = 3,
  HorizontalShifted = 4,
  StraightShifted = 5,
  CurvedShifted = 6,
  HorizontalBeside = 7,
  StraightBeside = 8,
  CurvedBeside = 9,
  PerpendicularBeside = 16,
  Perpendicular = 17,
};

/// Where along its line a label is anchored, at the start offset from the end that is named.
enum class LinePositionMode : int32_t { Anywhere = 0, BeforeStart = 1, AfterStart = 2, BeforeEnd = 3, AfterEnd = 4 };

/// The part of a label that sits on that anchor. Near and far are seen from the end of the line that is named.
enum class LabelAnchorPart : int32_t { Centre = 0, NearEnd = 1, FarEnd = 2 };

/// Which end of a line counts as its start: the one on the left of the map, or the one that was digitised first.
enum class LineDirectionMode : int32_t { ByMap = 0, AsDigitised = 1 };

/// The side of its line that a label must take. Left and right are seen along the digitised direction.
enum class LabelSide : int32_t { Either = 0, Above = 1, Below = 2, Left = 3, Right = 4 };

/// What may be tried for a street label that does not fit.
enum class LineFlag : int32_t {
  HorizontalFallback = 0,  ///< Place it horizontally as a last attempt.
  ReduceLeading = 1,       ///< Move the lines of an overrunning stacked label closer together.
  CurvedTextMode = 2,      ///< Lay a stacked label out the other way when that overlaps less.
  SideSplit = 3,           ///< Split a stacked label over both sides of the street. On at first.
};

/// How contours are labelled.
struct ContourLabelSettings {
  int32_t levelCount = 0;  ///< The alignment: 1 keeps the labels upright on the page, any other turns them uphill.
  double contourInterval = 0.0;    ///< The largest angle of a label, in degrees.
  int32_t levelTestsSeparate = 0;  ///< Not 0: the labels of neighbouring contours are lined up in ladders.

  // The weights of the parts of a ladder's score.
  double featureRasterScore = 0.0;
  double labelRasterScore = 0.0;
  double labelsDeletedScore = 0.0;
  double ladderLengthScore = 0.0;
  double totalLadderAngleScore = 1.0;
  double maxLadderAngleScore = 0.0;
  double ladderScoreBase = 0.0;  ///< What a ladder's score starts from.
};

class LineLabelPlacementProperties : public virtual LabelPlacementProperties {
 public:
  /// Also sets the placement type: Street for a street, else Line.
  virtual LineLabelType SetLineLabelType(LineLabelType type) = 0;
  virtual LineLabelType GetLineLabelType() const = 0;
  virtual bool IsStreet() const = 0;
  virtual LinePlacementCode SetPlacementCode(LinePlacementCode code) = 0;
  virtual LinePositionMode SetPositionMode(LinePositionMode mode) = 0;
  virtual LabelAnchorPart SetOffsetSide(LabelAnchorPart part) = 0;
  /// How far the anchor lies from its end of the line.
  virtual double SetStartOffset(double offset) = 0;
  /// On at first: the start offset and the position range are percentages of the line's length, not distances.
  virtual bool SetPercentUnits(bool on) = 0;
  /// How far the label may slide from its anchor, backwards (negative) and forwards.
  virtual void SetPositionRange(double start, double end) = 0;
  virtual LineDirectionMode SetDirectionMode(LineDirectionMode mode) = 0;
  virtual LabelSide SetLineCode(LabelSide side) = 0;
  /// On at first; a label repeats when there is an interval too.
  virtual bool SetRepeat(bool on) = 0;
  /// The least gap between repeated labels: always a distance.
  virtual double SetRepeatInterval(double distance) = 0;
  /// The least and the preferred room between a street label and the ends of its street, in percent of the average
  /// character width.
  virtual double SetSecondClearance(double percent) = 0;
  virtual double SetClearance(double percent) = 0;
  /// Replaces the contour settings by new ones with the default weights. The properties own them.
  virtual ContourLabelSettings* CreateContourSettings(int32_t levelCount, double contourInterval,
                                                      int32_t levelTestsSeparate) = 0;
  virtual void SetLineFlag(LineFlag flag, bool on) = 0;
};

/// The form of an area label and where it stands. A fixed form takes only the ranked positions.
enum class AreaPlacementCode : int32_t {
  Horizontal = 1,
  Straight = 2,
  Curved = 3,
  HorizontalOrOutside = 4,
  StraightOrOutside = 5,
  CurvedOrOutside = 6,
  CurvedOnly = 7,  ///< Never falls back on horizontal text.
  Boundary = 8,    ///< Along the outline.
  Outside = 9,     ///< Around the area, as around a point symbol.
  FixedHorizontal = 10,
  FixedHorizontalOrOutside = 11,
  FixedStraight = 12,
  FixedStraightOrOutside = 13,
  CurvedOutside = 14,  ///< Outside, following the outline.
};

/// What an area stands for. Only a river changes the placement: its label follows the banks.
enum class AreaMode : int32_t { Regular = 0, River = 2 };

/// The point of an area that a label outside it refers to.
enum class AreaAnchorMode : int32_t { Centroid = 0, InteriorPoint = 1, NearestOutlinePoint = 2, UnclippedCentroid = 3 };

/// The fixed positions in an area.
enum class AreaPosition : int32_t {
  UpperLeft = 0,
  Top = 1,
  UpperRight = 2,
  Right = 3,
  LowerRight = 4,
  Bottom = 5,
  LowerLeft = 6,
  Left = 7,
  Centre = 8,
};

class AreaLabelPlacementProperties : public virtual LabelPlacementProperties {
 public:
  /// Outside also sets the placement type AreaAsPoint; no other code takes that back.
  virtual AreaPlacementCode SetPlacementCode(AreaPlacementCode code) = 0;
  virtual AreaMode SetAreaMode(AreaMode mode) = 0;
  virtual bool IsType6() const = 0;
  /// Sets the placement type to SpecialArea or to Area, whatever it was.
  virtual bool SetType6(bool on) = 0;
  /// Tries horizontal text before straight or curved text.
  virtual bool SetForceHorizontal(bool on) = 0;
  /// Lets a label that overruns its area do so on one side only.
  virtual bool SetAllowOverrun(bool on) = 0;
  /// One rank for each AreaPosition. The lowest is tried first, the earlier of two equal ones first, and 0 never.
  virtual void SetPositionRanks(std::span<const int32_t> ranks) = 0;
  /// Sets the zone preferences from such ranks for the eight directions around the area, clockwise from the upper left.
  /// Missing ranks count as 0, and surplus ones are ignored.
  virtual void SetDirectionRanks(std::span<const int32_t> ranks) = 0;
  virtual AreaAnchorMode SetClipMode(AreaAnchorMode mode) = 0;
  /// The spacing of labels that repeat along a boundary.
  virtual double SetAreaDistance(double distance) = 0;
};

}  // namespace PondraEngine

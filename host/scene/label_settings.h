/*
 * Holds the settings of a label as nested structs whose member initialisers are the defaults.
 * `ReadLabel` starts from these values and changes only what the scene gives, so a new initialiser
 * here alters the labels that leave its key out. A `std::optional` keeps an absent key apart from
 * a given value. `LabelSettings` ties the parts together, with those for points, lines and areas
 * side by side.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pondra/host/label_class.h"

// The settings of a label class as plain data. docs/scenes.md says what each does; sizes are points on paper.

namespace pondra::host {

/// Red + green x 256 + blue x 65536.
using Rgb = int32_t;
// Black and white look the same in either byte order, but pure red does not: it is 0x0000FF here,
// not 0xFF0000.
inline constexpr Rgb c_black = 0x000000;
inline constexpr Rgb c_white = 0xFFFFFF;

// A bare number in the scene sets only the value, so the default unit is what makes it a number of
// points.
struct Distance {
  double value = 0.0;
  HostDistanceUnit unit = HostDistanceUnit::Points;
};

enum class BackgroundKind { Marker, Leader, Callout, Balloon };

// `ReadBackground` fills this by position, so swapping two members would still compile and
// silently exchange the margins.
struct Margins {
  double left = 0.0;
  double right = 0.0;
  double top = 0.0;
  double bottom = 0.0;
};

struct BackgroundSettings {
  BackgroundKind kind = BackgroundKind::Callout;
  Rgb fill = c_white;
  Rgb color = c_black;
  double outline = 0.5;
  Margins margins;
  double markerSize = 12.0;
  double sideGap = 0.0;
  double leaderWidth = 0.5;
  double leaderThreshold = 0.0;
  HostLeaderStyle leaderStyle = HostLeaderStyle::FromCorner;
  bool leaderFromNearest = true;
};

struct TextSettings {
  std::u16string font = u"DejaVu Sans";
  double size = 8.0;
  bool bold = false;
  bool italic = false;
  Rgb color = c_black;
  HostTextCase textCase = HostTextCase::AsGiven;
  double characterSpacing = 0.0;
  double characterWidth = 100.0;
  double wordSpacing = 100.0;
  double leading = 0.0;
  bool kerning = true;
  bool vertical = false;
  bool ownLayout = false;
  double halo = 0.0;
  std::optional<BackgroundSettings> background;
};

struct RotationSettings {
  HostRotatedText direction = HostRotatedText::Along;
  int32_t addedAngle = 0;
  HostAngleSense sense = HostAngleSense::CounterClockwise;
  bool upsideDown = false;
};

struct PointSettings {
  HostPointMethod method = HostPointMethod::Best;
  bool mayShift = false;
  std::optional<std::array<int32_t, 8>> ranks;
  std::optional<RotationSettings> rotation;
};

struct LinePositionSettings {
  HostLinePlace place = HostLinePlace::Best;
  HostLabelAnchor anchor = HostLabelAnchor::Centre;
  Distance distance;
  double tolerance = 0.0;
  bool lineDirection = false;
};

struct LineSettings {
  HostLineMethod method = HostLineMethod::OffsetStraight;
  // `ReadLineKind` takes `Ordinary` to mean that nothing is chosen yet; with another default here,
  // it would refuse each of the special kinds.
  HostLineKind kind = HostLineKind::Ordinary;
  HostLineSide side = HostLineSide::Either;
  std::optional<LinePositionSettings> position;
  bool keepDirection = false;
  std::optional<std::array<double, 2>> secondOffset;

  double clearance = 0.0;
  double minClearance = 0.0;
  bool crossStreet = false;
  bool reduceLeading = false;
  bool rearrangeLines = false;

  bool ladders = false;
  HostContourAlignment contourAlignment = HostContourAlignment::Uphill;
  int32_t contourMaxAngle = 90;
};

struct AreaSettings {
  HostAreaMethod method = HostAreaMethod::Horizontal;
  HostAreaKind kind = HostAreaKind::Ordinary;
  HostAreaAnchor anchor = HostAreaAnchor::VisibleCentroid;
  bool mayGoOutside = false;
  bool horizontalFirst = false;
  bool avoidInnerAreas = false;
  bool freeOverrun = false;
  std::optional<std::array<int32_t, 9>> fixedRanks;
  std::array<int32_t, 8> outsideRanks{3, 2, 1, 4, 5, 6, 7, 8};
};

struct Separator {
  std::u16string text;
  bool visible = false;
  bool forced = false;
  bool after = true;
};

struct StackSettings {
  HostStackJustification justification = HostStackJustification::ByPosition;
  int32_t maxLines = 3;
  int32_t minCharacters = 3;
  int32_t maxCharacters = 24;
  // Designated initialisers must follow the order of the members, so `text` has to stay ahead of
  // `visible` in `Separator`.
  std::vector<Separator> separators{{.text = u" "}, {.text = u"-", .visible = true}};
};

/// The ways in which a label may give way to fit.
struct FittingSettings {
  // Each slot holds the place of a strategy, counted from 1, and not the strategy itself: with {2,
  // 1, 3, 4, 5} the strategy of value 1 comes first and that of value 0 second.
  std::array<int32_t, 5> order{1, 2, 3, 4, 5};  ///< By `HostStrategy`.
  // Empty both without the key and with `stack` set to false.
  std::optional<StackSettings> stack;
  std::optional<Distance> overrun;
  std::optional<double> minSize;
  double sizeStep = 0.5;
  std::optional<double> minWidth;
  double widthStep = 5.0;
  std::u16string dictionary;
  bool dropLetters = false;
};

struct LabelSettings {
  TextSettings text;
  int32_t priority = 1;
  bool followsReferenceScale = true;

  Distance offset;
  double maxOffsetPercent = 100.0;
  bool offsetFromGeometry = false;
  int32_t buffer = 15;
  bool strictBuffer = false;
  bool neverRemove = false;
  bool inBackground = false;
  std::optional<Distance> duplicates;
  Distance minFeatureSize;
  bool minFeatureSizeIsArea = false;
  std::optional<HostGraticuleAlignment> graticule;
  std::optional<Distance> repeat;
  std::optional<double> spreadCharacters;
  std::optional<double> spreadWords;

  // Of the next three, only the member for the layer's kind is read from the scene; the other two
  // keep their defaults.
  PointSettings point;
  LineSettings line;
  AreaSettings area;
  FittingSettings fitting;
  std::vector<std::pair<std::u16string, std::u16string>> named;
};

}  // namespace pondra::host

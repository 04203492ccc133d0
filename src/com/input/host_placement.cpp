/*
 * Translates a host's label settings into the engine's placement properties for points, lines and
 * polygons. Each of the three converters obtains its object from the engine, fills it through the
 * helpers above it and returns the same object, which nothing here frees. Choices that the two
 * sides number differently go through tables or a switch, and the others are cast. Sizes become
 * map units in one distance function, which the settings reader also calls. Some steps build on
 * earlier ones: a point's rotation replaces a placement code that was set before it, and a line's
 * spreading depends on the code already chosen.
 */
#include "com/input/host_placement.h"

#include <algorithm>
#include <array>
#include <optional>

#include "geometry/angle.h"

namespace pondra {
namespace {

using namespace PondraEngine;
using Main = HostPlacement::Main;
using Extension = HostPlacement::Extension;

constexpr double c_pointsPerInch = 72.0;
// 72 / 25.4, so that 25.4 mm and 1 inch both come to 72 points.
constexpr double c_pointsPerMillimetre = 2.834645669291339;
// Serves both as the fallback handed to the point conversion and as the result for a unit that the
// switch does not list.
constexpr double c_unknownDistance = 1.0;

constexpr int32_t c_directions = 8;
// Two for each direction. The zone list is filled in pairs, so this has to stay twice the number
// of directions.
constexpr int32_t c_zones = 16;
constexpr int32_t c_anyContourAngle = 90;
// Replaces a host limit of 0 for areas, where 0 stands for no limit rather than for no spacing.
constexpr double c_unlimitedAreaSpacing = 10000.0;

/// The entry of a table that a host's choice indexes.
template <typename Code, size_t count, typename Choice>
Code LookUp(const Code (&table)[count], Choice choice, Code otherwise) {
  // The unsigned cast turns a negative choice into a huge index, so the one comparison below
  // rejects values on both sides of the table.
  const auto index = static_cast<uint32_t>(choice);
  return index < count ? table[index] : otherwise;
}

// Element i holds the rank the host gives to item i, so the result is ordered by item and not by
// rank. The interface is deduced from the getter, which lets zone priorities, fixed places and
// outside directions share this.
template <size_t count, typename Host, typename Interface>
std::array<int32_t, count> AskRanks(const Host& host, HRESULT (Interface::*getter)(int32_t, int32_t*)) {
  std::array<int32_t, count> ranks;
  for (size_t i = 0; i < count; ++i) ranks[i] = AskItem(host, getter, static_cast<int32_t>(i));
  return ranks;
}

/// The zones around a point, best first and ending in zeros. Each direction lies between two zones. Nothing for ranks
/// that are all 0, out of range or given twice.
std::optional<std::array<int32_t, c_zones>> ZonePrioritiesToZones(const ComPtr<HostZonePriorities>& priorities) {
  const auto ranks = AskRanks<c_directions>(priorities, &HostZonePriorities::GetRank);
  const auto isBad = [&](int32_t rank) {
    // Only 0 may occur more than once, as it marks a direction without a rank. Two directions
    // sharing rank 3, say, make the whole set unusable.
    return rank < 0 || rank > c_directions || (rank != 0 && std::ranges::count(ranks, rank) > 1);
  };
  if (std::ranges::count(ranks, 0) == c_directions || std::ranges::any_of(ranks, isBad)) return std::nullopt;

  std::array<int32_t, c_zones> zones{};
  auto next = zones.begin();
  // Goes by rank, so the best direction is written first. If direction 1 has rank 1, direction 0
  // has rank 2 and the rest have 0, the list is 3, 2, 1, 16 and then zeros. Direction 0 wraps
  // round to zone 16 because there is no zone 0. At most eight pairs are written, which just fills
  // the array.
  for (int32_t rank = 1; rank <= c_directions; ++rank) {
    const auto direction = static_cast<int32_t>(std::ranges::find(ranks, rank) - ranks.begin());
    // No direction has this rank. Gaps are allowed: ranks 1 and 5 alone give four zones in a row.
    if (direction == c_directions) continue;
    *next++ = 2 * direction + 1;
    *next++ = direction == 0 ? c_zones : 2 * direction;
  }
  return zones;
}

PointPlacementCode PointCode(HostPointMethod method) {
  using enum PointPlacementCode;
  // The position in the table is the host's number for the method, so entries must keep their
  // order.
  return LookUp({Around, Centred, Above, UpperRight, Right, LowerRight, Below, LowerLeft, Left, UpperLeft}, method,
                Around);
}

// Needs the placement code already set on the point, since it may override it. Without rotation
// the point is left untouched.
void ConvertRotation(const ComPtr<HostPointRotation>& rotation, PointPlacementCode code,
                     PointLabelPlacementProperties& point) {
  if (!IsSet(rotation, &HostPointRotation::IsOn)) return;
  // A centred label turns where it is; any other placement gives way to the one that follows the
  // angle.
  if (code != PointPlacementCode::Centred) point.SetPlacementCode(PointPlacementCode::AtOwnAngle);

  const auto source = Query<HostPointRotationSource>(rotation);
  point.SetOrientationMode(static_cast<OrientationMode>(Ask(source, &HostPointRotationSource::GetTextDirection)));
  double degrees = Ask(source, &HostPointRotationSource::GetAddedAngle);
  // The engine's angle has the opposite sense to a clockwise one, so 30 degrees clockwise is
  // passed as -30 degrees in radians. An angle of 0 skips the question and does not become -0.0.
  if (degrees != 0.0 && Ask(rotation, &HostPointRotation::GetSense) == HostAngleSense::Clockwise) degrees = -degrees;
  point.SetLabelDistance(degrees * c_radiansPerDegree);
  if (IsSet(rotation, &HostPointRotation::AllowsUpsideDown)) point.SetKeepUpright(false);
}

/// A street's label is straight or curved, and beside the street unless it is asked to be on it.
LinePlacementCode LineCode(HostLineKind kind, HostLineMethod method) {
  using enum LinePlacementCode;
  // Streets have no horizontal or perpendicular placement: those methods, and any beyond the
  // table, fall back to the straight label beside the street.
  if (kind == HostLineKind::Street) {
    return LookUp({StraightBeside, Straight, Curved, StraightBeside, StraightBeside, StraightBeside, CurvedBeside},
                  method, StraightBeside);
  }
  return LookUp({Horizontal, Straight, Curved, Perpendicular, HorizontalBeside, StraightBeside, CurvedBeside,
                 PerpendicularBeside},
                method, Horizontal);
}

void ConvertContourSettings(const HostPlacement& host, LineLabelPlacementProperties& line) {
  const HostContourAlignment alignment = host.Get(&Extension::GetContourAlignment);
  // The host's limit on the angle counts only when labels align to the page; with any other
  // alignment the host is not asked and 90 is passed.
  const int32_t maxAngle = alignment == HostContourAlignment::Page
                               ? host.Get(&Extension::GetContourMaxAngle, c_anyContourAngle)
                               : c_anyContourAngle;
  line.CreateContourSettings(static_cast<int32_t>(alignment), maxAngle, host.Get(&Extension::GetContourLadders));
}

void ConvertLinePosition(const HostPlacement& host, HostLineKind kind, LineLabelPlacementProperties& line) {
  const auto position = AskObject(host.As<Main>(), &Main::GetLinePosition);
  if (!position) return;
  const HostLinePlace place = Ask(position, &HostLineRepetition::GetPlace);
  line.SetPositionMode(static_cast<LinePositionMode>(place));
  // With the best place, distance, tolerance, side and direction have no bearing, so they keep the
  // values the engine created them with.
  if (place == HostLinePlace::Best) return;

  const bool directed = kind == HostLineKind::Directed;
  const HostDistanceUnit unit = Ask(position, &HostLineRepetition::GetUnit);
  const double tolerance = host.Distance(unit, Ask(position, &HostLineRepetition::GetTolerance));
  line.SetOffsetSide(static_cast<LabelAnchorPart>(Ask(position, &HostLineRepetition::GetAnchor)));
  line.SetStartOffset(host.Distance(unit, Ask(position, &HostLineRepetition::GetDistance)));
  // A tolerance of 5 lets the label move from -5 to 5 about its place, but on a directed line only
  // from 0 to 5.
  line.SetPositionRange(directed ? 0.0 : -tolerance, tolerance);
  // Percentages come through the distance conversion unchanged, so the engine has to be told that
  // the offset and range above are not map units.
  line.SetPercentUnits(unit == HostDistanceUnit::Percent);
  line.SetDirectionMode(directed || IsSet(position, &HostLineRepetition::UsesLineDirection)
                            ? LineDirectionMode::AsDigitised
                            : LineDirectionMode::ByMap);
}

void ConvertStreetSettings(const HostPlacement& host, LineLabelPlacementProperties& street) {
  street.SetClearance(host.Get(&Main::GetPreferredClearance));
  street.SetSecondClearance(host.Get(&Main::GetMinClearance));
  if (host.IsSet(&Main::SpreadsWords)) {
    street.SetStretchWordSpacing(true);
    street.SetMaxWordSpacing(host.Get(&Main::GetMaxWordSpacing));
  }
  street.SetLineFlag(LineFlag::HorizontalFallback, host.IsSet(&Extension::MayCrossStreet));
  street.SetLineFlag(LineFlag::ReduceLeading, host.IsSet(&Extension::MayReduceLeading));
  street.SetLineFlag(LineFlag::CurvedTextMode, host.IsSet(&Extension::MayRearrangeLines));
}

AreaPlacementCode AreaCode(HostAreaMethod method, bool fixed, bool orOutside) {
  using enum AreaPlacementCode;
  // Fixed places make a difference only to the horizontal and straight methods, and going outside
  // only to those two and the curved one. A method not listed gives the plain horizontal code,
  // whatever the flags.
  switch (method) {
    case HostAreaMethod::Horizontal:
      if (fixed) return orOutside ? FixedHorizontalOrOutside : FixedHorizontal;
      return orOutside ? HorizontalOrOutside : Horizontal;
    case HostAreaMethod::Straight:
      if (fixed) return orOutside ? FixedStraightOrOutside : FixedStraight;
      return orOutside ? StraightOrOutside : Straight;
    case HostAreaMethod::Curved:
      return orOutside ? CurvedOrOutside : Curved;
    case HostAreaMethod::Outside:
      return Outside;
    case HostAreaMethod::Boundary:
      return Boundary;
    case HostAreaMethod::OutsideCurved:
      return CurvedOutside;
  }
  return Horizontal;
}

void ConvertAreaFitting(const HostPlacement& host, AreaLabelPlacementProperties& area) {
  const bool overruns = host.IsSet(&Main::Overruns);
  // The overrun is a size in points here, whereas lines read a unit along with theirs.
  area.SetMaxOverrun(overruns ? host.Points(host.Get(&Main::GetMaxOverrun)) : 0.0);
  if (overruns) area.SetAllowOverrun(host.IsTrue(&Main::TriesFreeOverrun));

  if (host.IsSet(&Main::SpreadsCharacters)) {
    const double limit = host.Get(&Main::GetMaxCharacterSpacing);
    // A limit of 0 becomes 10000, while a limit of 150 is passed as it is. Lines pass their limit
    // on without this replacement.
    area.SetMaxCharSpacing(limit == 0.0 ? c_unlimitedAreaSpacing : limit);
    area.SetStretchCharSpacing(true);
  }
}

}  // namespace

double ConvertLabelDistance(IHostTransformation* transformation, HostDistanceUnit unit, double value) {
  switch (unit) {
    case HostDistanceUnit::MapUnits:
    case HostDistanceUnit::Percent:
      // Neither unit depends on the scale, so the transformation is not used.
      return value;
    case HostDistanceUnit::Millimetres:
      return PointsToMap(transformation, value * c_pointsPerMillimetre, c_unknownDistance);
    case HostDistanceUnit::Inches:
      return PointsToMap(transformation, value * c_pointsPerInch, c_unknownDistance);
    case HostDistanceUnit::Points:
      return PointsToMap(transformation, value, c_unknownDistance);
  }
  return c_unknownDistance;
}

LabelPlacementProperties* ConvertPointProperties(LabelEngine& engine, const HostPlacement& host) {
  PointLabelPlacementProperties& point = *engine.CreatePointLabelPlacementProperties();
  const PointPlacementCode code = PointCode(host.Get(&Main::GetPointMethod));
  point.SetPlacementCode(code);
  point.SetShiftAllowed(host.IsTrue(&Main::MayShift));
  if (host.IsSet(&Main::UsesZonePriorities)) {
    const auto zones = ZonePrioritiesToZones(AskObject(host.As<Main>(), &Main::GetZonePriorities));
    // Without usable priorities the loop does not run and the engine's own preferences stand.
    // Otherwise all 16 are written, trailing zeros included.
    for (int32_t i = 0; zones && i < c_zones; ++i) point.SetZonePreference(i, (*zones)[i]);
  }
  point.SetStretchCharSpacing(false);
  point.SetStretchWordSpacing(false);
  // Comes after the code is set, because a rotated label that is not centred replaces it.
  ConvertRotation(AskObject(host.As<Main>(), &Main::GetPointRotation), code, point);
  return &point;
}

LabelPlacementProperties* ConvertLineProperties(LabelEngine& engine, const HostPlacement& host) {
  LineLabelPlacementProperties& line = *engine.CreateLineLabelPlacementProperties();
  const HostLineKind kind = host.Get(&Extension::GetLineKind);
  line.SetLineLabelType(static_cast<LineLabelType>(kind));
  if (kind == HostLineKind::Contour) ConvertContourSettings(host, line);
  line.SetLineCode(static_cast<LabelSide>(host.Get(&Main::GetLineSide)));
  ConvertLinePosition(host, kind, line);

  const LinePlacementCode code = LineCode(kind, host.Get(&Main::GetLineMethod));
  line.SetPlacementCode(code);
  if (host.IsSet(&Main::Repeats))
    line.SetRepeatInterval(host.Distance(&Main::GetRepeatInterval, &Extension::GetRepeatIntervalUnit));
  line.SetMaxOverrun(host.IsSet(&Main::Overruns) ? host.Distance(&Main::GetMaxOverrun, &Extension::GetMaxOverrunUnit)
                                                 : 0.0);

  if (kind == HostLineKind::Street) {
    ConvertStreetSettings(host, line);
  } else {
    // A label that must follow its line's direction may end up upside down, so it is not kept
    // upright. Streets do not get this setting here.
    line.SetKeepUpright(!host.IsSet(&Main::KeepsLineDirection) && kind != HostLineKind::Directed);
  }

  // Characters can be spread on any street or smooth line, but on other kinds only with the curved
  // code; a curved label beside such a line is not spread.
  const bool canSpread =
      code == LinePlacementCode::Curved || kind == HostLineKind::Street || kind == HostLineKind::Smooth;
  if (canSpread && host.IsSet(&Main::SpreadsCharacters)) {
    line.SetStretchCharSpacing(true);
    line.SetMaxCharSpacing(host.Get(&Main::GetMaxCharacterSpacing));
  }
  return &line;
}

LabelPlacementProperties* ConvertAreaProperties(LabelEngine& engine, const HostPlacement& host) {
  AreaLabelPlacementProperties& area = *engine.CreateAreaLabelPlacementProperties();
  const HostAreaMethod method = host.Get(&Main::GetAreaMethod);
  const bool orOutside = host.IsSet(&Main::MayGoOutside);
  const bool fixed = host.IsSet(&Extension::UsesFixedPlaces);
  const AreaPlacementCode code = AreaCode(method, fixed, orOutside);

  area.SetAreaMode(static_cast<AreaMode>(host.Get(&Extension::GetAreaKind)));
  // The repeat interval reaches the engine only for labels along the boundary; other methods
  // ignore it even when the host repeats labels.
  if (method == HostAreaMethod::Boundary && host.IsSet(&Main::Repeats)) {
    area.SetAreaDistance(host.Distance(&Main::GetRepeatInterval, &Extension::GetRepeatIntervalUnit));
  }
  area.SetPlacementCode(code);
  // This also leaves a label that goes outside with the placement type of an area, whose generators serve it.
  area.SetType6(!orOutside && code != AreaPlacementCode::Outside && host.IsTrue(&Main::AvoidsInnerAreas));
  area.SetForceHorizontal(host.IsTrue(&Main::TriesHorizontalFirst));
  ConvertAreaFitting(host, area);

  // One rank more than there are directions: nine fixed places against eight directions outside.
  if (fixed) area.SetPositionRanks(AskRanks<c_directions + 1>(host.As<Extension>(), &Extension::GetFixedPlaceRank));
  // Ranks of the directions outside are read when the label may leave the polygon as well as when
  // its method always puts it there.
  if (orOutside || code == AreaPlacementCode::Outside || code == AreaPlacementCode::CurvedOutside) {
    area.SetDirectionRanks(AskRanks<c_directions>(host.As<Extension>(), &Extension::GetOutsideRank));
  }
  area.SetClipMode(static_cast<AreaAnchorMode>(host.Get(&Extension::GetAreaAnchor)));
  return &area;
}

}  // namespace pondra

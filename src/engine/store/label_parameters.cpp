/*
 * Answers questions about a label's style by going from its number to its object, then to its
 * properties, font or feature, and reading a value there. A link missing on the way mostly gives
 * false, 0 or null. Some answers are derived, such as percentages turned into lengths. For labels
 * that repeat along a line, the position and the shift range are computed from the label's place
 * in the row, the line's length and the spacing.
 */
#include "engine/store/label_parameters.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <type_traits>

#include "engine/engine_options.h"
#include "engine/run/callbacks.h"
#include "engine/run/run_state.h"
#include "engine/store/label_store.h"
#include "geometry/angle.h"
#include "model/features/feature_tables.h"
#include "model/labels/raw_label.h"
#include "model/style/area_placement_properties.h"
#include "model/style/box_properties.h"
#include "model/style/font.h"
#include "model/style/label_class.h"
#include "model/style/line_placement_properties.h"
#include "model/style/point_placement_properties.h"

namespace pondra {
namespace {

constexpr double c_percent = 0.01;
constexpr double c_quarterTurnRadians = std::numbers::pi / 2;

/// A field or a query of `object`; false or 0 when there is no object.
template <typename Object, typename Member>
auto ReadOrZero(const Object* object, Member member) {
  using Value = std::remove_cvref_t<std::invoke_result_t<Member, const Object&>>;
  // `std::invoke` reads a data member and calls a member function alike, so one helper serves
  // both. The result is a copy, and `Value{}` is null for a pointer and the zero value for an
  // enum.
  return object ? Value(std::invoke(member, *object)) : Value{};
}

template <typename Value>
Value Setting(const Eng& eng, int ilab, Value PlacementSettings::*field) {
  return ReadOrZero(Lab_Properties(eng, ilab), field);
}

const Feature* Lab_Feature(const Eng& eng, int ilab) {
  return ReadOrZero(FindLabelObject(eng, ilab), &RawLabel::GetFeature);
}

double SizeAsCapitalHeight(const Eng& eng, int ilab, double size) {
  const Font* font = Lab_Font(eng, ilab);
  return font ? size * font->GetLineSpacingFactor() * font->heightRatio() : 0.0;
}

/// One of the labels that repeat along a line.
struct Repetition {
  int place;  ///< Among the labels of the line, from 1.
  int count;
  double lineLength;
  double spacing;  ///< From one label to the next.
};

/// Nothing when the label does not repeat, or its line has no length.
std::optional<Repetition> FindRepetition(const Eng& eng, int ilab) {
  const Feature* feature = Lab_Feature(eng, ilab);
  // The negation makes a NaN interval count as no repetition too. A positive interval comes only
  // from line properties, which is why they are dereferenced below without a test.
  if (!(Lab_RepeatInterval(eng, ilab) > 0.0) || !feature || feature->geometry().Length() <= 0.0) return std::nullopt;
  return Repetition{.place = feature->IndexOfLabel(&LabelObject(eng, ilab)),
                    .count = feature->GetNumLabels(),
                    .lineLength = feature->geometry().Length(),
                    .spacing = LineLabelRepeatSpacing(*feature, *Lab_LineProperties(eng, ilab))};
}

double DistanceOfRepeatedLabel(const LineLabelPlacementProperties& line, const Repetition& row) {
  // Each label has a stretch of one spacing and stands in its middle: with a spacing of 20, the
  // second label's middle is at 1.5 * 20 = 30.
  const double middleOfShare = (row.place - 0.5) * row.spacing;
  if (line.positionMode == LinePositionMode::Anywhere) return middleOfShare;
  // The row is pushed against the end of the line: a length of 100 and 4 labels at spacing 20
  // leave 20 free, so the first middle is at 20 + 10 = 30.
  if (line.IsAnchoredOffLine()) return row.lineLength - row.count * row.spacing + middleOfShare;
  return line.StartDistance(row.lineLength) + (row.place - 1) * row.spacing;
}

double InUnitsOfClass(const LineLabelPlacementProperties& line, const Repetition& row, double distance) {
  // `FindRepetition` has ruled out a length of 0. A distance of 25 on a line of 200 is 12.5
  // percent.
  return line.percentUnits ? distance / row.lineLength * 100.0 : distance;
}

/// A row of repeated labels cannot stand off the end of its line, so such an anchor is taken onto the line.
bool IsAnchorTakenOntoLine(const Eng& eng, int ilab, const LineLabelPlacementProperties& line) {
  // The type test also proves that the label has a feature, so it must come before the feature is
  // dereferenced.
  return line.IsAnchoredOffLine() && Lab_RepeatInterval(eng, ilab) > 0.0 &&
         IsLabelOfType(eng, ilab, FeatureType::Line) &&
         Lab_Feature(eng, ilab)->IndexOfLabel(&LabelObject(eng, ilab)) >= 1;
}

}  // namespace

LabelPlacementProperties* Lab_Properties(const Eng& eng, int ilab) {
  return ReadOrZero(FindLabelObject(eng, ilab), &RawLabel::properties);
}

const PointLabelPlacementProperties* Lab_PointProperties(const Eng& eng, int ilab) {
  const LabelPlacementProperties* properties = Lab_Properties(eng, ilab);
  return properties ? properties->AsPoint() : nullptr;
}

const AreaLabelPlacementProperties* Lab_AreaProperties(const Eng& eng, int ilab) {
  const LabelPlacementProperties* properties = Lab_Properties(eng, ilab);
  return properties ? properties->AsArea() : nullptr;
}

const LineLabelPlacementProperties* LabelLineProperties(const RawLabel& label) {
  return label.properties() ? label.properties()->AsLine() : nullptr;
}

const AreaLabelPlacementProperties* LabelAreaProperties(const RawLabel& label) {
  return label.properties() ? label.properties()->AsArea() : nullptr;
}

const LineLabelPlacementProperties* Lab_LineProperties(const Eng& eng, int ilab) {
  const LabelPlacementProperties* properties = Lab_Properties(eng, ilab);
  return properties ? properties->AsLine() : nullptr;
}

bool IsLabelOfType(const Eng& eng, int ilab, FeatureType type) {
  const Feature* feature = Lab_Feature(eng, ilab);
  return feature && feature->type() == type;
}

const Font* Lab_Font(const Eng& eng, int ilab) { return ReadOrZero(FindLabelObject(eng, ilab), &RawLabel::font); }

bool iprm_rb_lab_bkg(const Eng& eng, int ilab) { return Setting(eng, ilab, &PlacementSettings::background); }

bool iprm_rb_lab_xdel_ovl(const Eng& eng, int ilab) { return Setting(eng, ilab, &PlacementSettings::neverDelete); }

// Label 0 with a feature given stands for that feature's first label. A label without properties
// gets 1, not the 0 that `Setting` would give.
int32_t Lab_Priority(const Eng& eng, int ilab, int iftr) {
  if (ilab == 0 && iftr != 0) ilab = NthLabelOfFeature(eng, iftr, 1);
  const LabelPlacementProperties* properties = Lab_Properties(eng, ilab);
  return properties ? properties->priority : 1;
}

int32_t Lab_PlacementCode(const Eng& eng, int ilab) { return Setting(eng, ilab, &PlacementSettings::placementCode); }

// Places run from 1 to `c_numZones`; any other gives `c_noZone`, as does a label without
// properties.
int32_t Lab_ZonePreference(const Eng& eng, int ilab, int place) {
  const LabelPlacementProperties* properties = Lab_Properties(eng, ilab);
  return properties && place >= 1 && place <= c_numZones ? properties->zonePreferences[place - 1] : c_noZone;
}

bool Lab_DeleteWithFeature(const Eng& eng, int ilab) { return Setting(eng, ilab, &PlacementSettings::deleteFeature); }

AbbreviationMode Lab_Abbreviation(const Eng& eng, int ilab) {
  return Setting(eng, ilab, &PlacementSettings::abbreviation);
}

double Lab_DuplicateDistance(const Eng& eng, int ilab) {
  return Setting(eng, ilab, &PlacementSettings::duplicateRange);
}

double Lab_CompressionMin(const Eng& eng, int ilab) { return Setting(eng, ilab, &PlacementSettings::compressionLimit); }

double Lab_CompressionStep(const Eng& eng, int ilab) { return Setting(eng, ilab, &PlacementSettings::compressionStep); }

double Lab_ReductionMinBase(const Eng& eng, int ilab) {
  return SizeAsCapitalHeight(eng, ilab, Setting(eng, ilab, &PlacementSettings::minReduction));
}

double Lab_ReductionStepBase(const Eng& eng, int ilab) {
  return SizeAsCapitalHeight(eng, ilab, Setting(eng, ilab, &PlacementSettings::reductionStep));
}

double rprm_rb_lab_ovr_max(const Eng& eng, int ilab) { return Setting(eng, ilab, &PlacementSettings::maxOverrun); }

bool Lab_HasOverrun(const Eng& eng, int ilab) { return rprm_rb_lab_ovr_max(eng, ilab) != 0.0; }

bool Lab_StretchCharSpacing(const Eng& eng, int ilab) {
  return Setting(eng, ilab, &PlacementSettings::stretchCharSpacing);
}

bool Lab_StretchWordSpacing(const Eng& eng, int ilab) {
  return Setting(eng, ilab, &PlacementSettings::stretchWordSpacing);
}

double Lab_MinFeatureLength(const Eng& eng, int ilab) {
  return Setting(eng, ilab, &PlacementSettings::minFeatureLength);
}

bool LabelHasBox(const Eng& eng, int ilab) {
  const LabelClass* labelClass = ReadOrZero(FindLabelObject(eng, ilab), &RawLabel::labelClass);
  return labelClass && ReadOrZero(labelClass->boxProperties(), &BoxProperties::hasBox);
}

int LabelAlgOrDefault(const Eng& eng, int ilab) {
  RawLabel& label = LabelObject(eng, ilab);
  return label.alignmentCode != 0 ? label.alignmentCode : iprm_rb_lab_alg(label);
}

// Gives 0 unless the feature is a street, and in street mode also for a label flagged
// `deleteWithFeature`. Without a repeat interval only the street's first label keeps its code;
// with one, the ordinal does not matter.
int LabelAlgForKind5(const Eng& eng, int ilab) {
  if (LabelFeatureKind(eng, ilab) != PlacementKind::Street) return 0;
  const RawLabel* label = FindLabelObject(eng, ilab);
  if (!label || (eng.runState().m_streetMode && label->flags.deleteWithFeature)) return 0;
  const bool laid = Lab_RepeatInterval(eng, ilab) > 0.0 || LabelOrdinalInFeature(eng, ilab) == 1;
  return laid ? LabelAlgOrDefault(eng, ilab) : 0;
}

double LabelGraticuleAngle(const Eng& eng, int ilab, Point2D point) {
  const LabelPlacementProperties* properties = Lab_Properties(eng, ilab);
  if (!properties) return 0.0;
  const double scriptTurn = properties->isCJK ? -c_quarterTurnDegrees : 0.0;

  if (properties->IsHorizontalPlacement() && properties->graticuleAlignment != GraticuleAlignment::None) {
    // Text that curves with the graticule has no one angle.
    if (properties->graticuleAlignment == GraticuleAlignment::Curved) return 0.0;
    Point2D direction = GraticuleDirection(eng, point);
    // Text that runs to the left would stand upside down. Reversing (-1, 1) to (1, -1) turns 135
    // degrees into -45.
    if (properties->keepUpright && direction.x < 0.0) direction = -direction;
    // Vertical script is turned before the angle becomes degrees, which rounds differently from turning it after.
    const double radians = std::atan2(direction.y, direction.x);
    return ToDegrees(properties->isCJK ? radians - c_quarterTurnRadians : radians);
  }
  // The label's own angle is used without the turn for vertical script; a quarter turn comes off
  // only to lie across that angle.
  if (IsLabelOfType(eng, ilab, FeatureType::Point)) {
    if (properties->orientationMode == OrientationMode::OwnAngle) return Lab_AngleDegrees(eng, ilab);
    if (properties->orientationMode == OrientationMode::AcrossOwnAngle) {
      return Lab_AngleDegrees(eng, ilab) - c_quarterTurnDegrees;
    }
  }
  // Neither the graticule nor an angle of its own turns this label, so only vertical script does.
  return scriptTurn;
}

double Lab_AngleDegrees(const Eng& eng, int ilab) {
  return ToDegrees(ReadOrZero(FindLabelObject(eng, ilab), &RawLabel::angle));
}

bool Lab_PointFixedZones(const Eng& eng, int ilab) {
  const PointLabelPlacementProperties* point = Lab_PointProperties(eng, ilab);
  return point && IsLabelOfType(eng, ilab, FeatureType::Point) &&
         (point->code() == PointPlacementCode::AtOwnAngle || point->orientationMode != OrientationMode::Horizontal);
}

bool Lab_AreaForceHorizontal(const Eng& eng, int ilab) {
  return ReadOrZero(Lab_AreaProperties(eng, ilab), &AreaLabelPlacementProperties::forceHorizontal);
}

bool Lab_AreaAllowOverrun(const Eng& eng, int ilab) {
  return ReadOrZero(Lab_AreaProperties(eng, ilab), &AreaLabelPlacementProperties::allowOverrun);
}

double Lab_RepeatInterval(const Eng& eng, int ilab) {
  const LineLabelPlacementProperties* line = Lab_LineProperties(eng, ilab);
  // An interval set while `repeat` is off counts as 0, so this one value tells callers whether
  // labels repeat.
  return line && line->repeat ? line->repeatInterval : 0.0;
}

LinePositionMode Lab_LinePositionMode(const Eng& eng, int ilab) {
  const LineLabelPlacementProperties* line = Lab_LineProperties(eng, ilab);
  if (!line) return LinePositionMode::Anywhere;
  // Only a repeated row is changed: `BeforeStart` becomes `AfterStart`, and the other anchor off
  // the line becomes `BeforeEnd`.
  if (!IsAnchorTakenOntoLine(eng, ilab, *line)) return line->positionMode;
  return line->positionMode == LinePositionMode::BeforeStart ? LinePositionMode::AfterStart
                                                             : LinePositionMode::BeforeEnd;
}

LabelAnchorPart Lab_LineSideMode(const Eng& eng, int ilab) {
  const LineLabelPlacementProperties* line = Lab_LineProperties(eng, ilab);
  if (!line) return LabelAnchorPart::Centre;
  if (IsAnchorTakenOntoLine(eng, ilab, *line)) {
    // The label now extends the other way from the line's end, so its near and far ends change
    // places. Any other side is kept.
    if (line->offsetSide == LabelAnchorPart::NearEnd) return LabelAnchorPart::FarEnd;
    if (line->offsetSide == LabelAnchorPart::FarEnd) return LabelAnchorPart::NearEnd;
  }
  return line->offsetSide;
}

double Lab_RepeatPosition(const Eng& eng, int ilab) {
  const LineLabelPlacementProperties* line = Lab_LineProperties(eng, ilab);
  if (!line) return 0.0;
  const std::optional<Repetition> row = FindRepetition(eng, ilab);
  // A repeated label gets its computed place in the class's unit, any other the class's
  // `startOffset` unchanged.
  return row ? InUnitsOfClass(*line, *row, DistanceOfRepeatedLabel(*line, *row)) : line->startOffset;
}

ShiftRange Lab_RepeatShiftRange(const Eng& eng, int ilab) {
  const LineLabelPlacementProperties* line = Lab_LineProperties(eng, ilab);
  if (!line) return {};
  const std::optional<Repetition> row = FindRepetition(eng, ilab);
  if (!row) return {line->rangeStart, line->rangeEnd};

  // Half of the free room goes to each side: a spacing of 40 and a text of 16 leave 24, so the
  // label may shift 12 either way.
  double slack = row->spacing - LabelObject(eng, ilab).MeasureText();
  const bool betweenOthers = row->place != 1 && row->place != row->count;
  // The neighbours may shift as well, so the interval to be kept is taken off first. With an
  // interval of 10 the 24 become 14, and two labels of equal length that each move 7 towards each
  // other still stand 10 apart.
  if (line->positionMode == LinePositionMode::Anywhere && betweenOthers) slack -= line->repeatInterval;
  // The class's range is in the class's unit, so the reach is converted before they are compared.
  // The tighter limit wins on each side: a range of -5 to 20 with a reach of 7 becomes -5 to 7.
  const double reach = InUnitsOfClass(*line, *row, slack * 0.5);
  return {std::max(line->rangeStart, -reach), std::min(line->rangeEnd, reach)};
}

double Lab_LineClearance(const Eng& eng, int ilab) {
  const double clearance = ReadOrZero(Lab_LineProperties(eng, ilab), &LineLabelPlacementProperties::clearance);
  // The setting is a percentage of the font's default word spacing: 50 with a spacing of 4 gives
  // 2. Without line properties or a font the result is 0.
  return clearance * Lab_FontWordSpacing(eng, ilab) * c_percent;
}

double Lab_CoeffBuffer(const Eng& eng, int ilab) {
  return eng.options().m_labelBufferCoeff * ReadOrZero(Lab_Font(eng, ilab), &Font::GetSize) * c_percent;
}

double Lab_FontWordSpacing(const Eng& eng, int ilab) {
  return ReadOrZero(Lab_Font(eng, ilab), &Font::DefaultWordSpacing);
}

double Lab_FontCharSpacing(const Eng& eng, int ilab) {
  return ReadOrZero(Lab_Font(eng, ilab), &Font::characterSpacing);
}

double Lab_FontWordSpacingValue(const Eng& eng, int ilab) {
  return ReadOrZero(Lab_Font(eng, ilab), &Font::wordSpacing);
}

double Lab_FontLineGap(const Eng& eng, int ilab) {
  const Font* font = Lab_Font(eng, ilab);
  return font ? font->GetLineHeight() - font->TextHeight() : 0.0;
}

double Lab_LineTextHeight(const Eng& eng, int ilab, int line) {
  // Lines count from 1 here and from 0 in the object. A label without a font gets 0 and is not
  // measured.
  return Lab_Font(eng, ilab) ? LabelObject(eng, ilab).GetLineMetrics(line - 1).textHeight : 0.0;
}

bool Lab_IsFormatted(const Eng& eng, int ilab) {
  return ReadOrZero(FindLabelObject(eng, ilab), &RawLabel::GetFormatted);
}

}  // namespace pondra

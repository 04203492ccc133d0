#pragma once

#include <cstdint>

#include "geometry/point.h"
#include "model/api/placement_properties.h"

// The settings of a label's class, by label number. Where the slot is empty, or the class lacks the properties or the
// font that a setting belongs to, the answer is false, 0 or null unless said otherwise.

namespace pondra {

class AreaLabelPlacementProperties;
class Eng;
class Font;
class LabelPlacementProperties;
class LineLabelPlacementProperties;
class PointLabelPlacementProperties;
class RawLabel;
enum class FeatureType : int8_t;

// The objects.

LabelPlacementProperties* Lab_Properties(const Eng& eng, int ilab);
const PointLabelPlacementProperties* Lab_PointProperties(const Eng& eng, int ilab);
const LineLabelPlacementProperties* Lab_LineProperties(const Eng& eng, int ilab);
const AreaLabelPlacementProperties* Lab_AreaProperties(const Eng& eng, int ilab);
const LineLabelPlacementProperties* LabelLineProperties(const RawLabel& label);
const AreaLabelPlacementProperties* LabelAreaProperties(const RawLabel& label);
const Font* Lab_Font(const Eng& eng, int ilab);

/// Whether the label's feature has this geometry, whatever its placement kind.
bool IsLabelOfType(const Eng& eng, int ilab, FeatureType type);

// Settings of every kind of label.

/// A background label is placed before the others, which may then cover it.
bool iprm_rb_lab_bkg(const Eng& eng, int ilab);

/// The label is not to be deleted for an overlap.
bool iprm_rb_lab_xdel_ovl(const Eng& eng, int ilab);

/// 1 is the most important, and the answer without properties. For label 0, that of the first label of `iftr`.
int32_t Lab_Priority(const Eng& eng, int ilab, int iftr = 0);

int32_t Lab_PlacementCode(const Eng& eng, int ilab);

/// The zone that is tried in `place` 1 to 16; 0 for any other place.
int32_t Lab_ZonePreference(const Eng& eng, int ilab, int place);

bool Lab_DeleteWithFeature(const Eng& eng, int ilab);
PondraEngine::AbbreviationMode Lab_Abbreviation(const Eng& eng, int ilab);

/// Labels of the same text within this distance are duplicates; 0 when that is not tested.
double Lab_DuplicateDistance(const Eng& eng, int ilab);

/// The least width and the step of compression, in percent.
double Lab_CompressionMin(const Eng& eng, int ilab);
double Lab_CompressionStep(const Eng& eng, int ilab);

/// The least font size and the step of reduction, as heights of a capital.
double Lab_ReductionMinBase(const Eng& eng, int ilab);
double Lab_ReductionStepBase(const Eng& eng, int ilab);

/// How far the label may run over the end of its feature, and whether it may at all.
double rprm_rb_lab_ovr_max(const Eng& eng, int ilab);
bool Lab_HasOverrun(const Eng& eng, int ilab);

bool Lab_StretchCharSpacing(const Eng& eng, int ilab);
bool Lab_StretchWordSpacing(const Eng& eng, int ilab);
double Lab_MinFeatureLength(const Eng& eng, int ilab);
bool LabelHasBox(const Eng& eng, int ilab);

// Alignment.

/// The label's alignment code as it was last worked out; `iprm_rb_lab_alg` when it never was.
int LabelAlgOrDefault(const Eng& eng, int ilab);

/// How a label is laid along its street: 1 and 3 on it, 2 and 4 beside it. 0 when it is not: its feature is no street,
/// it is excluded, or it is a further label of a street whose labels do not repeat.
int LabelAlgForKind5(const Eng& eng, int ilab);

/// Whether the label is laid along its street: its `LabelAlgForKind5` is not 0.
inline bool IsLaidAlongStreet(const Eng& eng, int ilab) { return LabelAlgForKind5(eng, ilab) != 0; }

/// The direction of the label's text at `point`, in degrees: that of the graticule where the class follows it, the
/// label's own angle at a point that asks for it, otherwise horizontal. Vertical script stands a right angle lower.
double LabelGraticuleAngle(const Eng& eng, int ilab, Point2D point);

/// The angle that the host gave the label.
double Lab_AngleDegrees(const Eng& eng, int ilab);

// Points and areas.

/// Whether the label's own angle decides where it stands around its point, so that zone preferences do not count.
bool Lab_PointFixedZones(const Eng& eng, int ilab);

bool Lab_AreaForceHorizontal(const Eng& eng, int ilab);
bool Lab_AreaAllowOverrun(const Eng& eng, int ilab);

// Lines.

/// The gap between repeated labels; 0 when they do not repeat.
double Lab_RepeatInterval(const Eng& eng, int ilab);

/// The class's `positionMode` and `offsetSide`. For a repeated label an anchor off an end of the line becomes one
/// on the line at that end, and the label's near and far end change places.
PondraEngine::LinePositionMode Lab_LinePositionMode(const Eng& eng, int ilab);
PondraEngine::LabelAnchorPart Lab_LineSideMode(const Eng& eng, int ilab);

/// Where on its line the label belongs, as a length or in percent as the class has it. For a repeated label that is
/// its own place in the row, from the line's start; for any other, the class's offset.
double Lab_RepeatPosition(const Eng& eng, int ilab);

struct ShiftRange {
  double low = 0.0;
  double high = 0.0;
};

/// How far the label may shift from there, in the same unit. A repeated label keeps to its own share of the line.
ShiftRange Lab_RepeatShiftRange(const Eng& eng, int ilab);

/// The room to keep between the label and the ends of its line.
double Lab_LineClearance(const Eng& eng, int ilab);

// The font and the text. Lengths are those of the full size.

/// The buffer that the engine's coefficient gives the label's font size.
double Lab_CoeffBuffer(const Eng& eng, int ilab);

/// The font's width unit, which is its default word spacing.
double Lab_FontWordSpacing(const Eng& eng, int ilab);

/// The spacings that the font was given.
double Lab_FontCharSpacing(const Eng& eng, int ilab);
double Lab_FontWordSpacingValue(const Eng& eng, int ilab);

/// The gap between the top of a capital and the baseline above it.
double Lab_FontLineGap(const Eng& eng, int ilab);

/// The height of the capitals of `line`, counted from 1.
double Lab_LineTextHeight(const Eng& eng, int ilab, int line);

/// Whether the host has measured the text itself.
bool Lab_IsFormatted(const Eng& eng, int ilab);

}  // namespace pondra

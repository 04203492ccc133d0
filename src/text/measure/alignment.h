#pragma once

#include <cstdint>

#include "engine/store/placement_kind.h"
#include "support/numeric.h"

// The alignment code of a label: the rule that places it, within its placement kind. While `m_labelFlagsCached` is set
// each routine gives the code that was cached.

namespace pondra {

class Eng;

/// 1 centred on the point, 2 around it, 3 to 18 at a fixed place. A label that its own angle directs counts as 2.
int GetPointLabelAlg(const Eng& eng, int ilab);
inline constexpr int c_alignCentredOnPoint = 1;
inline constexpr int c_alignAroundPoint = 2;

struct LineLabelAlg {
  int alignment = 1;  ///< 1 to 3 on the line, 4 to 6 shifted, 7 to 9 beside it. Perpendicular text counts as 2.
  int method = 0;     ///< The class's line code, with 3 and 4 folded to 1 and 2.
};
LineLabelAlg GetLineLabelAlg(const Eng& eng, int ilab);

/// One of the codes below; 0 for an unknown placement.
int GetAreaLabelAlg(const Eng& eng, int ilab);

/// The alignment codes of an area label. 1 to 6 give the form of the text, as `TextFormOf` tells: inside the area for 1
/// to 3, inside or else outside it for 4 to 6.
enum AreaAlignment : int {
  c_alignHorizontalInside = 1,
  c_alignStraightInside = 2,
  c_alignCurvedInside = 3,
  c_alignHorizontalInOrOutside = 4,
  c_alignStraightInOrOutside = 5,
  c_alignCurvedInOrOutside = 6,
  c_alignAlongBoundary = 7,
  c_alignOutsideArea = 8,
  c_alignCurvedOutsideArea = 14,
};

/// Of an area that is labelled like a point: its placement code, clamped to 1..5.
int GetKind4LabelAlg(const Eng& eng, int ilab);

/// One of the four codes below: the odd ones lie on the street, the even ones beside it.
int GetStreetLabelAlg(const Eng& eng, int ilab);
inline constexpr int c_streetCurved = 1;
inline constexpr int c_streetCurvedBeside = 2;
inline constexpr int c_streetStraight = 3;
inline constexpr int c_streetStraightBeside = 4;

/// Whether a street code lays the text on its street, or beside it. Code 0, of a label not laid along its street, does
/// neither.
constexpr bool IsStreetOnLine(int code) { return code == c_streetCurved || code == c_streetStraight; }
constexpr bool IsStreetBesideLine(int code) { return code == c_streetCurvedBeside || code == c_streetStraightBeside; }

/// Whether labels of a kind lie along or across their feature, so that they can be spread over it or overrun it.
constexpr bool RunsAlongFeature(PlacementKind kind) { return IsLineKind(kind) || kind == PlacementKind::Area; }

enum class TextForm : int8_t { Horizontal = 0, Straight = 1, Curved = 2 };

/// The form of the text, (alignment - 1) mod 3, for the codes of lines and the codes 1 to 6 of areas.
constexpr TextForm TextFormOf(int alignment) { return static_cast<TextForm>(WrapIndex(alignment - 1, 3)); }

/// What comes first for a curved label inside an area.
enum class CentredCurveMode : int8_t { PreferHorizontal = 1, PreferCurved = 2, CurvedOnly = 4 };

/// `PreferHorizontal` for any label that is not placed freely inside an area.
CentredCurveMode iprm_rb_lab_alg_cnt_crv(const Eng& eng, int ilab);

/// Whether the label stands across its line.
bool iprm_rb_lab_alg_prp(const Eng& eng, int ilab);

/// Whether it is a line label beside its line, or an area label outside its area or at a fixed position.
bool iprm_rb_lab_alg_off(const Eng& eng, int ilab);

/// Whether text that is placed as horizontal is turned all the same: by the graticule, for a vertical script, or by the
/// label's own angle at a point. `LabelGraticuleAngle` tells how far.
bool iprm_rb_lab_gtl(const Eng& eng, int ilab);

}  // namespace pondra

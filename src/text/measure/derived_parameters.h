#pragma once

#include <cstdint>
#include <optional>

// The spacings and distances of a label, as the engine applies those of its class. Lengths are in raster units at the
// label's full size; `rprmp_` values are percentages. An empty label slot gives 0 unless said otherwise.

namespace pondra {

class Eng;

// Spacings.

/// The largest spacing of a class that sets no limit.
inline constexpr double c_unlimitedSpacing = 100'000'000.0;

/// The font's character spacing, in percent of its width unit.
double rprmp_rb_lab_chr_spc(const Eng& eng, int ilab);

/// How far that may be stretched along a line or a street, or in an area; 0 for other labels.
double rprmp_rb_lab_chr_spc_max(const Eng& eng, int ilab);

/// The gap between lines, in percent of the text height.
double rprmp_rb_lab_lin_spc(const Eng& eng, int ilab);

/// The font's word spacing in percent of its width unit, at least 50. Along a street it is no wider than lets all the
/// words fit; the floor holds for an empty slot too.
double rprmp_rb_lab_wrd_spc(const Eng& eng, int ilab);

/// How far that may be stretched along a street; for other labels, the spacing itself.
double rprmp_rb_lab_wrd_spc_max(const Eng& eng, int ilab);

// The room around the text.

/// The border of the label's box, and its widest margin. Street labels have no box.
double rprm_rb_lab_box_brd_wid(const Eng& eng, int ilab);
double rprm_rb_lab_box_buf_wid(const Eng& eng, int ilab);

struct LabelBuffer {
  double width = 0.0;
  int32_t level = 0;  ///< One for each quarter of the font size that the class asks for.
};

/// The room to keep free around the label, within the limits of the quality level.
LabelBuffer rprm_rb_lab_buf(const Eng& eng, int ilab);

// Points.

/// How far a label at a fixed place by a point may shift: half a character, where its class allows it.
double rprm_rb_lab_shf_hor_max(const Eng& eng, int ilab);
double rprm_rb_lab_shf_vrt_max(const Eng& eng, int ilab);

/// The zone that is tried in `place` 1 to 16; 0 for none. A label that its own angle directs takes the zones in order.
int32_t iprm_rb_lab_zon_pref(const Eng& eng, int ilab, int place);

/// The farthest that the label may stand from its feature.
double GetLabelMaxOffset(const Eng& eng, int ilab);

// Lines and streets.

/// The room that a street label should keep from the ends of its street, beyond the least; 0 for other labels.
double rprm_rb_lab_clr(const Eng& eng, int ilab);

/// The room that it must keep; 0 also for a label that repeats or may overrun.
double rprm_rb_lab_clr_min(const Eng& eng, int ilab);

/// The least gap between the repeated labels of a line or a street; 0 when they do not repeat.
double rprm_rb_lab_rpt_int_min(const Eng& eng, int ilab);

/// Where along a line its label may be anchored, in whole percent of the length from the line's first vertex. Beyond
/// the line's ends it is below 0 or above 100.
struct LinePositionRange {
  int32_t from = 0;
  int32_t centre = 0;  ///< The place that the class asks for.
  int32_t to = 0;

  friend bool operator==(const LinePositionRange&, const LinePositionRange&) = default;
};

/// Nothing for a label that may stand anywhere on its line, for one of another kind, and for a line without length. The
/// label must have been measured.
std::optional<LinePositionRange> iprm_rb_lab_psnx_rng(const Eng& eng, int ilab);

// Areas.

/// The map's diagonal, which is no limit, for a label whose area properties let it overrun on one side; otherwise 0.
double GetLabelOverrunAllowance(const Eng& eng, int ilab);

/// 0.1 for the label of an area, 0 for any other.
double GetCurvedAreaFactor(const Eng& eng, int ilab);

}  // namespace pondra

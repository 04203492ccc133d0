#include "layout/path/path_layout.h"

#include <algorithm>
#include <optional>

#include "engine/paths/working_paths.h"
#include "engine/records/current_label_state.h"
#include "engine/records/layout_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "layout/label_geometry.h"
#include "layout/label_work_record.h"
#include "layout/path/label_path.h"
#include "layout/path/path_text.h"
#include "model/features/feature.h"
#include "model/style/area_placement_properties.h"
#include "support/percent.h"
#include "text/measure/characters/character_measures.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

/// A spread text whose last character does not fit is tried again, with this share less of its spacing each time.
constexpr double c_spacingShrinkStep = 0.001;

/// How a text is spread over its path.
struct Stretching {
  int gapsAtEnds = 0;  ///< The gaps that are left before and behind it.
  int numTries = 0;
};

constexpr Stretching c_lineStretching{0, 25};
constexpr Stretching c_areaStretching{2, 26};

/// The path through the middle of a text, and where on it the text stands.
struct Course {
  int slot = 0;
  double centrePercent = 0.0;
  double anchorShift = 0.0;  ///< A further distance along the path.
};

/// Centres a text on a course, with its lines on parallels of it.
class CentredLayout {
 public:
  CentredLayout(Eng& eng, int ilab, int ipos, const PathText::Rules& rules)
      : m_eng(eng), m_ilab(ilab), m_justId(PositionAt(eng, ilab, ipos).justId), m_text(eng, ilab, ipos, rules) {}

  /// Uses up to three slots behind the course's.
  void Lay(const Course& course, const std::optional<Stretching>& stretching = std::nullopt) {
    const auto layOn = [&](const Course& way) { return stretching ? LayStretched(way, *stretching) : LayPlain(way); };
    LayResult result = layOn(course);
    if (result == LayResult::Laid && m_text.NeedsReversing()) {
      ReverseWorkingPath(m_eng, course.slot, course.slot + 1);
      result = layOn({course.slot + 1, 100.0 - course.centrePercent, -course.anchorShift});
    }
    if (result == LayResult::Laid) m_text.ForgetNeedlessShifting();
  }

 private:
  LayResult LayPlain(const Course& course) {
    return LayLines(course, [&](int line) { return m_text.Width(line); });
  }

  LayResult LayStretched(const Course& course, const Stretching& stretching) {
    if (m_text.Largest([&](int line) { return GapCount(line); }) == 0.0) return LayPlain(course);

    CurrentLabelBlock& block = m_eng.currentLabel().block;
    const double fullGap = FillingGap(PolylineLength(WorkingPath(m_eng, course.slot)), stretching);
    LayResult result = LayResult::FailedAtLineEnd;
    for (int attempt = 0; attempt < stretching.numTries && result == LayResult::FailedAtLineEnd; ++attempt) {
      const double gap = fullGap * (1.0 - attempt * c_spacingShrinkStep);
      block.layoutSpacing = QuotientOrZero(gap, block.widthUnit);
      result = LayLines(course, [&](int line) { return GlyphWidth(line) + GapCount(line) * gap; });
    }
    return result;
  }

  /// The widest gap between characters that the class allows and at which every line fits.
  double FillingGap(double pathLength, const Stretching& stretching) const {
    const CurrentLabelBlock& block = m_eng.currentLabel().block;
    double gap = block.maxLayoutSpacing * block.widthUnit;
    for (int line = 0; line < m_text.LineCount(); ++line) {
      const int numGaps = GapCount(line);
      const double room =
          numGaps == 0 ? pathLength : (pathLength - GlyphWidth(line)) / (numGaps + stretching.gapsAtEnds);
      gap = std::min(gap, std::max(room, 0.0));
    }
    return gap;
  }

  int GapCount(int line) const { return std::max(m_text.Characters(line).length() - 1, 0); }
  double GlyphWidth(int line) const { return MeasureGlyphWidths(m_eng, m_ilab, m_text.Characters(line)); }

  template <class WidthOfLine>
  LayResult LayLines(const Course& course, WidthOfLine widthOf) {
    const double widest = m_text.Largest(widthOf);
    return m_text.LayPass([&](int line) {
      const int slot = BuildLinePath(course.slot, line);
      const double fromCentre = JustifiedIndent(widest - widthOf(line), m_justId) - widest * 0.5 + course.anchorShift;
      return PathLine{slot, course.centrePercent + fromCentre * PolylinePercentPerUnit(WorkingPath(m_eng, slot))};
    });
  }

  /// Returns the slot of the path through the middle of a line of the text.
  int BuildLinePath(int courseSlot, int line) {
    if (m_text.LineCount() == 1) return courseSlot;
    const CurrentLabelBlock& block = m_eng.currentLabel().block;
    const double linePitch = (1.0 + block.LineSpacingFraction()) * block.textHeight;
    const double linesAboveMiddle = (m_text.LineCount() - 1) * 0.5 - line;
    const int slot = courseSlot + (line == 0 ? 1 : 2);
    OffsetWorkingPath(m_eng, slot, courseSlot, m_ilab, linePitch * linesAboveMiddle);
    return slot;
  }

  Eng& m_eng;
  int m_ilab;
  int m_justId;
  PathText m_text;
};

/// Cuts as much off one end of the base path as brings the place at `percent` into its middle. Returns its slot.
int CentreBasePathOn(Eng& eng, double percent) {
  constexpr int c_slot = c_basePathSlot;
  if (percent > c_middlePercent) {
    CopyWorkingPath(eng, c_slot + 1, c_slot, (percent - c_middlePercent) * 2.0);
    return c_slot + 1;
  }
  if (percent < c_middlePercent) {
    ReverseWorkingPath(eng, c_slot, c_slot + 1);
    CopyWorkingPath(eng, c_slot + 2, c_slot + 1, (c_middlePercent - percent) * 2.0);
    ReverseWorkingPath(eng, c_slot + 2, c_slot + 3);
    return c_slot + 3;
  }
  return c_slot;
}

/// Only the label of a river may run beyond its curve.
PathText::Rules AreaRules(const Eng& eng, int ilab, int iftr) {
  const AreaLabelPlacementProperties* const area = Lab_AreaProperties(eng, ilab);
  return {.overrun = area && area->areaMode == AreaMode::River ? rprm_rb_lab_ovr_max(eng, ilab) : 0.0,
          .containingArea = eng.layout().testAreaContainment ? iftr : 0};
}

void LayCharsAlongAreaPath(Eng& eng, int ilab, int iftr, int ipos, const Course& course) {
  PathText::Rules rules = AreaRules(eng, ilab, iftr);
  rules.mayShift = LabelObject(eng, ilab).GetFeature()->geometry().count() >= c_leastPointsOfBend;
  CentredLayout(eng, ilab, ipos, rules).Lay(course);
}

void LayCharsAlongAreaPathStretched(Eng& eng, int ilab, int iftr, int ipos, const Course& course) {
  CentredLayout(eng, ilab, ipos, AreaRules(eng, ilab, iftr)).Lay(course, c_areaStretching);
}

}  // namespace

void LayCharsAlongLinePath(Eng& eng, OutlineCase mode, int ilab, int ipos) {
  const Course course{c_basePathSlot, PositionAt(eng, ilab, ipos).psnId, AnchorShiftInLayout(eng, ilab, mode, ipos)};
  const PathText::Rules rules{.overrun = rprm_rb_lab_ovr_max(eng, ilab),
                              .mayShift = WorkingPathPointCount(eng, c_basePathSlot) >= c_leastPointsOfBend,
                              .measuresTurns = true};
  CentredLayout(eng, ilab, ipos, rules).Lay(course);
}

void LayCharsAlongLinePathStretched(Eng& eng, int ilab, int ipos) {
  const double centre = FollowsCurvedGraticule(eng, ilab) ? c_middlePercent : PositionAt(eng, ilab, ipos).psnId;
  const Course course{CentreBasePathOn(eng, centre), c_middlePercent};
  CentredLayout(eng, ilab, ipos, {.overrun = rprm_rb_lab_ovr_max(eng, ilab)}).Lay(course, c_lineStretching);
}

void LayAreaLabelCharsAlongPath(Eng& eng, int ilab, int iftr, int ipos) {
  eng.layout().leavesArea = false;
  BuildCurvedAreaLabelPath(eng, ilab, ipos);
  const Course course{c_areaLabelPathSlot, PositionAt(eng, ilab, ipos).psnId};
  if (iprm_rb_lab_stretch_chr_spc(eng, ilab)) {
    LayCharsAlongAreaPathStretched(eng, ilab, iftr, ipos, course);
  } else {
    LayCharsAlongAreaPath(eng, ilab, iftr, ipos, course);
  }
}

}  // namespace pondra

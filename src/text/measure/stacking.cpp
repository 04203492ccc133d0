/*
 * Decides whether a label's text may be broken, where, and into how many lines. ChooseLabelSplit
 * ties this together: it checks that the label may be split, gathers the runs of separators, and
 * writes the outcome into the label's splitIndex and splitStrength. In splitIndex, 0 means no
 * break, a positive number is the cell of a single break, and a negative one is minus the number
 * of lines. The other functions leave the label as it is.
 */
#include "text/measure/stacking.h"

#include <algorithm>
#include <cstdlib>

#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "model/labels/raw_label.h"
#include "model/labels/split_search.h"
#include "model/style/placement_properties.h"
#include "text/measure/alignment.h"

namespace pondra {
namespace {

/// A label at a point that is longer than this is more compact when it is stacked.
constexpr int c_maxUnstackedLength = 8;

const StackingProperties* StackingOf(const Eng& eng, int ilab) {
  const LabelPlacementProperties* properties = Lab_Properties(eng, ilab);
  return properties ? properties->stackingProperties : nullptr;
}

SeparatorType SeparatorAt(const Eng& eng, int ilab, int cell) {
  const StackingProperties* stacking = StackingOf(eng, ilab);
  return stacking ? stacking->GetSeparatorType(LabelChar(eng, cell)) : SeparatorType::None;
}

bool MayBeSplit(const Eng& eng, int ilab, TextSpan text) {
  // The length is tested before the end characters are read. With no separator at either end, a
  // break at any run leaves characters on both sides.
  return !IsLaidAlongStreet(eng, ilab) && LabelObject(eng, ilab).stacked && StackingOf(eng, ilab) &&
         text.length() > 0 && SeparatorAt(eng, ilab, text.first) == SeparatorType::None &&
         SeparatorAt(eng, ilab, text.last) == SeparatorType::None;
}

/// The runs of consecutive separators in a text. The first character of a run stands for it.
struct SeparatorRuns {
  int count = 0;
  int numForced = 0;
  int mostCentral = 0;  ///< The cell of the first run that parts the text most evenly.
};

SeparatorRuns FindSeparatorRuns(const Eng& eng, int ilab, TextSpan text) {
  SeparatorRuns runs;
  int leastImbalance = INT32_MAX;
  bool inRun = false;
  for (int cell = text.first; cell <= text.last; ++cell) {
    const SeparatorType type = SeparatorAt(eng, ilab, cell);
    const bool startsRun = type != SeparatorType::None && !inRun;
    inRun = type != SeparatorType::None;
    if (!startsRun) continue;

    ++runs.count;
    // The type of its first character settles whether the whole run counts as forced.
    if (IsForcedSeparator(type)) ++runs.numForced;
    // The force is taken off first, because LastCellBeforeBreak and FirstCellAfterBreak compare
    // with the plain EndsLine and StartsLine and would treat a forced type as a dropped separator.
    const int before = LastCellBeforeBreak(cell, WithoutForce(type)) - text.first + 1;
    const int after = text.last - FirstCellAfterBreak(cell, WithoutForce(type)) + 1;
    // Strictly less, so the first of two equal runs is kept. In AB CDEF GH at cells 1 to 10, with
    // blanks that are dropped, a break at 3 leaves 2 and 7 characters and one at 8 leaves 7 and 2;
    // both differ by 5, and cell 3 stays.
    if (const int imbalance = std::abs(before - after); imbalance < leastImbalance) {
      leastImbalance = imbalance;
      runs.mostCentral = cell;
    }
  }
  return runs;
}

/// The most lines that a text with these runs may get. Forced breaks go before the limit of the class.
int MostLines(const Eng& eng, int ilab, const SeparatorRuns& runs) {
  // A single run can give no more than two lines.
  if (runs.count < 2 || !AllowsMultiLineStacking(eng, ilab)) return 2;
  // With four runs, two of them forced, and a class limit of 2, this gives min(5, max(3, 2)) = 3
  // lines.
  return std::min(runs.count + 1, std::max(runs.numForced + 1, GetStackingMaxLines(eng, ilab)));
}

}  // namespace

int32_t GetStackingMaxLines(const Eng& eng, int ilab) {
  const StackingProperties* stacking = StackingOf(eng, ilab);
  return stacking ? stacking->maxLines : StackingLimits().maxLines;
}

int32_t iprm_rb_lab_spl_min_chrx(const Eng& eng, int ilab) {
  const StackingProperties* stacking = StackingOf(eng, ilab);
  return stacking ? stacking->minCharsPerLine : StackingLimits().minCharsPerLine;
}

int32_t iprm_rb_lab_spl_max_chrx(const Eng& eng, int ilab) {
  const StackingProperties* stacking = StackingOf(eng, ilab);
  return stacking ? stacking->maxCharsPerLine : StackingLimits().maxCharsPerLine;
}

StackJustification iprm_rb_lab_spl_jus(const Eng& eng, int ilab) {
  return SplitJustificationMode(StackingOf(eng, ilab));
}

bool IsStackingCandidate(const Eng& eng, int ilab) {
  if (Lab_StretchCharSpacing(eng, ilab)) return false;
  switch (LabelFeatureKind(eng, ilab)) {
    case PlacementKind::Line:
      return TextFormOf(GetLineLabelAlg(eng, ilab).alignment) == TextForm::Horizontal;
    case PlacementKind::Area:
    case PlacementKind::Street:
      return false;
    default:
      return GetLabelCharRange(eng, ilab).length() > c_maxUnstackedLength;
  }
}

bool AllowsMultiLineStacking(const Eng& eng, int ilab) {
  const int alignment = LabelAlgOrDefault(eng, ilab);
  const bool curved = TextFormOf(alignment) == TextForm::Curved;
  switch (LabelFeatureKind(eng, ilab)) {
    case PlacementKind::Point:
    case PlacementKind::AreaAsPoint:
      return true;
    case PlacementKind::Line:
      return !curved;
    case PlacementKind::Area:
      // This relies on the numeric order of the alignment codes: those from c_alignAlongBoundary
      // up are refused, apart from c_alignOutsideArea.
      return (alignment < c_alignAlongBoundary && !curved) || alignment == c_alignOutsideArea;
    default:
      return false;
  }
}

SeparatorType LabelCharSeparatorType(const Eng& eng, int ilab, int cell) {
  return WithoutForce(SeparatorAt(eng, ilab, cell));
}

bool IsLabelCharForcedSeparator(const Eng& eng, int ilab, int cell) {
  return IsForcedSeparator(SeparatorAt(eng, ilab, cell));
}

bool IsLabelCharInvisibleSeparator(const Eng& eng, int ilab, int cell) {
  return IsInvisibleSeparator(SeparatorAt(eng, ilab, cell));
}

bool IsLabelCharVisibleSeparator(const Eng& eng, int ilab, int cell) {
  const SeparatorType type = SeparatorAt(eng, ilab, cell);
  return type != SeparatorType::None && !IsInvisibleSeparator(type);
}

void ChooseLabelSplit(Eng& eng, int ilab) {
  RawLabel& label = LabelObject(eng, ilab);
  // Reset before the early returns, so that a label that may not be split does not keep an earlier
  // choice.
  label.splitIndex = 0;
  const TextSpan text = GetLabelCharRange(eng, ilab);
  if (!MayBeSplit(eng, ilab, text)) return;
  const SeparatorRuns runs = FindSeparatorRuns(eng, ilab, text);
  if (runs.count == 0) return;

  const SeparatorClass strength = runs.numForced > 0 ? SeparatorClass::Forced : SeparatorClass::Optional;
  // The strength is only raised here, so a greater value set before is kept.
  label.splitStrength = std::max(label.splitStrength, strength);
  // Two lines or fewer come down to one break, at the most central run.
  if (const int lines = MostLines(eng, ilab, runs); lines > 2) {
    label.splitIndex = -lines;
    BuildLabelSplits(label);
  } else {
    label.splitIndex = runs.mostCentral;
  }
}

}  // namespace pondra

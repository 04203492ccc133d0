/*
 * Compares the label's text with the envelope of its area to rule out hopeless forms before
 * positions are tried. A caller first asks which forms the split character allows, then narrows
 * them to those that fit, and finally gets the justifications for each form left. Ranges count
 * down, so split text comes before text on one line.
 */
#include "positions/area/area_size_checks.h"

#include "engine/records/fit_scale_state.h"
#include "engine/store/features/feature_queries.h"
#include "engine/store/label_store.h"
#include "model/labels/raw_label.h"
#include "text/measure/dimension_tables.h"

namespace pondra {
namespace {

constexpr ScanRange c_oneLineOnly{0, 0, -1};
constexpr ScanRange c_splitOnly{1, 1, -1};

// Both factors are written together, so a note replaces the previous one completely.
void NoteRequiredShrink(Eng& eng, double widthFactor, double heightFactor) {
  eng.fitScale().m_compressionStepFactor = widthFactor;
  eng.fitScale().m_reductionStepFactor = heightFactor;
}

}  // namespace

bool CheckSizeFitsArea(Eng& eng, int ilab, double width, double height, SizeTolerance tolerance) {
  const int iftr = LabelFeatureIndex(eng, ilab);
  const double areaWidth = FeatureWidth(eng, iftr);
  const double areaHeight = FeatureHeight(eng, iftr);
  if (width > (areaWidth + tolerance.overrun) * tolerance.factor) {
    // With the default tolerance an area 100 wide takes up to 105; a text 126 wide fails and notes
    // 126 / 105 = 1.2. The height is then not looked at. An envelope without width notes nothing,
    // as that would divide by zero.
    if (areaWidth > 0.0) NoteRequiredShrink(eng, width / (areaWidth * tolerance.factor), 1.0);
    return false;
  }
  if (height > (areaHeight + tolerance.overrun) * tolerance.factor) {
    if (areaHeight > 0.0) NoteRequiredShrink(eng, 1.0, height / (areaHeight * tolerance.factor));
    return false;
  }
  return true;
}

ScanRange SplitVariantsOf(const Eng& eng, int ilab) {
  const SplitSeparatorTest separator = LabelObject(eng, ilab).TestSplitSeparator();
  // No split character gives 0 to 0, an optional one 1 down to 0, and a forced one 1 to 1.
  return {separator.hasSplit ? 1 : 0, separator.forced ? 1 : 0, -1};
}

std::optional<ScanRange> SplitVariantsThatFitArea(Eng& eng, int ilab, ScanRange variants) {
  const double lineWidth = LabelDim(eng, ilab, DimX::TextWidth);
  const double splitHeight = GetLabelDimY2(eng, ilab);
  // The zero passed for the other side always fits, so only the side that matters to this form is
  // tested.
  if (variants == c_oneLineOnly && !CheckSizeFitsArea(eng, ilab, lineWidth, 0.0)) return std::nullopt;
  if (variants == c_splitOnly && !CheckSizeFitsArea(eng, ilab, 0.0, splitHeight)) return std::nullopt;
  if (variants.first == variants.last) return variants;

  const int iftr = LabelFeatureIndex(eng, ilab);
  const bool tooWide = lineWidth > FeatureWidth(eng, iftr) * c_areaSizeAllowance;
  const bool tooTall = splitHeight > FeatureHeight(eng, iftr) * c_areaSizeAllowance;
  if (tooWide && tooTall) return std::nullopt;
  if (tooWide) return c_splitOnly;
  return tooTall ? c_oneLineOnly : variants;
}

ScanRange JustificationsOfVariant(const Eng& eng, int ilab, int variant) {
  return variant == 0 ? ScanRange{1, 1} : StackedJustificationRange(eng, ilab);
}

}  // namespace pondra

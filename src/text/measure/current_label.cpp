/*
 * Fills the block and the character records of the current label and rescales them when the label
 * is shrunk. SelectCurrentLabel loads everything at full size, starting with the width unit and
 * the text height, from which later values are derived. ApplyLabelScaleFactors then replaces only
 * what depends on size and can put it back. Both work on the one shared current label, so a label
 * must be selected before it is scaled.
 */
#include "text/measure/current_label.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/labels/priority_state.h"
#include "engine/records/fit_scale_state.h"
#include "engine/records/raster_window_state.h"
#include "engine/run/map_extent.h"
#include "engine/run/run_state.h"
#include "engine/store/label_characters.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "model/style/font.h"
#include "model/style/placement_properties.h"
#include "support/percent.h"
#include "text/fitting/fit_scale.h"
#include "text/measure/derived_parameters.h"

namespace pondra {
namespace {

constexpr double c_minHeightPerMapHeight = 1e-6;
constexpr double c_fullSize = 100.0;

/// How much of its weight the buffer of the least important label loses.
constexpr double c_bufferWeightLoss = 0.25;

/// The records of the label's characters. Their vector only grows, so that changing labels does not allocate.
std::span<LabelCharRecord> CharRecords(Eng& eng, int ilab) {
  std::vector<LabelCharRecord>& records = eng.currentLabel().chars;
  const auto count = static_cast<size_t>(GetLabelCharRange(eng, ilab).length());
  // Records beyond the count may be left from a longer label, so only the span is valid. Growing
  // the vector invalidates spans taken earlier.
  if (records.size() < count) records.resize(count);
  return std::span(records).first(count);
}

void UpdateCharacterGaps(const CurrentLabelBlock& block, std::span<LabelCharRecord> records) {
  // Without this test, size() - 1 would wrap around for an empty text. The last record gets no
  // gap, as no character follows it.
  if (records.empty()) return;
  for (LabelCharRecord& record : records.first(records.size() - 1)) {
    record.spacingAfter = FromPercent((block.charSpacing + record.clampedKerning) * block.widthUnit);
    // Only the spacing is halved, not the kerning. With spacing 10, kerning -4 and a width unit of
    // 20, the full gap is 1.2 and the half gap 0.2.
    record.halfSpacingAfter = FromPercent((block.charSpacing * 0.5 + record.clampedKerning) * block.widthUnit);
  }
}

void LoadCharacters(Eng& eng, int ilab) {
  const std::span<LabelCharRecord> records = CharRecords(eng, ilab);
  // The records are reused from label to label, so old values are cleared before the loaders run.
  std::ranges::fill(records, LabelCharRecord{});
  LoadLabelCharMetrics(eng, ilab, records);
  LoadLabelKerning(eng, ilab, records);

  const CurrentLabelBlock& block = eng.currentLabel().block;
  const RunState& run = eng.runState();
  int cell = GetLabelCharRange(eng, ilab).first;
  for (LabelCharRecord& record : records) {
    record.relativeWidth = QuotientOrZero(record.width, block.widthUnit);
    // While its switch is off, the lower edge counts as 0 and the upper edge as 1, which is the
    // full text height.
    record.relativeLower = run.m_chrAscents ? QuotientOrZero(record.lowerExtent, block.textHeight) : 0.0;
    record.relativeUpper = run.m_chrDescents ? QuotientOrZero(record.upperExtent, block.textHeight) : 1.0;
    record.clampedKerning = LabelChar(eng, cell++) == u' ' ? 0.0 : ClampKerning(record.kerning);
  }
  UpdateCharacterGaps(block, records);
}

void LoadSpacings(const Eng& eng, int ilab, CurrentLabelBlock& block) {
  block.charSpacing = block.minCharSpacing = rprmp_rb_lab_chr_spc(eng, ilab);
  block.maxCharSpacing = rprmp_rb_lab_chr_spc_max(eng, ilab);
  block.lineSpacing = rprmp_rb_lab_lin_spc(eng, ilab);
}

void LoadWordSpacings(const Eng& eng, int ilab, CurrentLabelBlock& block) {
  block.wordSpacing = rprmp_rb_lab_wrd_spc(eng, ilab);
  block.maxWordSpacing = rprmp_rb_lab_wrd_spc_max(eng, ilab);
}

void LoadBuffer(const Eng& eng, int ilab, CurrentLabelBlock& block) {
  block.buffer = rprm_rb_lab_buf(eng, ilab).width;
  // A priority share of 0 keeps the weight at 1, and a share of 0.4 gives 0.9.
  block.bufferWeight = 1.0 - c_bufferWeightLoss * eng.priorityBuckets().m_priorityShare[Lab_Priority(eng, ilab)];
  block.bufferFactor = 1.0;
}

void LoadOffsets(const Eng& eng, int ilab, double scale, CurrentLabelBlock& block) {
  // An offset of 10 with a range of 20, at scale 0.5, gives a least offset of 5, a greatest of 15
  // and a range of 10.
  block.minOffset = block.alternativeOffset = Lab_Properties(eng, ilab)->offset.offset * scale;
  block.maxOffset = GetLabelMaxOffset(eng, ilab) * scale;
  block.offsetRange = block.maxOffset - block.minOffset;
}

void LoadClearances(const Eng& eng, int ilab, CurrentLabelBlock& block) {
  block.clearance = rprm_rb_lab_clr(eng, ilab);
  block.minClearance = rprm_rb_lab_clr_min(eng, ilab);
}

void LoadFitLimits(const Eng& eng, int ilab, CurrentLabelBlock& block) {
  block.compressionLimit = rprmp_rb_lab_cmp_min(eng, ilab);
  block.compressionStep = rprmp_rb_lab_cmp_stp(eng, ilab);
  // A limit of 70 with steps of 10 allows 3 steps. A step of 0 gives 0 steps instead of a division
  // by zero.
  block.compressionSteps = QuotientOrZero(c_fullSize - block.compressionLimit, block.compressionStep);
  block.minReducedHeight = rprm_rb_lab_rdf_min(eng, ilab);
  block.reductionStep = rprm_rb_lab_rdf_stp(eng, ilab);
  block.reducibleHeight = block.textHeight - block.minReducedHeight;
  block.reductionSteps = QuotientOrZero(block.reducibleHeight, block.reductionStep);
}

/// By what the buffer and the offsets of a shrunk label are multiplied: the diagonal of its two percentages. It is
/// above 1 for a label that has shrunk only a little.
double DiagonalScale(const FitScale& scale) {
  // Percentages of 80 in width and 60 in height give a ratio of 0.75 and a scale of 1.0, while 50
  // and 50 give about 0.71.
  const double ratio = QuotientOrZero(scale.m_heightPercent, scale.m_widthPercent);
  return FromPercent(scale.m_widthPercent * std::sqrt(ratio * ratio + 1.0));
}

/// The height of the whole map in rows of its raster, which is the working extent's too, except while a generator works
/// in the extent of one feature: a label must be laid there at the size at which it was measured on the map, or a
/// label round an area far larger than the map grows thousands of times over.
double MapHeight(const Eng& eng) {
  const CellRect& raster = eng.rasterWindow().fullBounds;
  if (raster.lastRow < 1) return eng.mapExtent().height;  // before the map's raster is laid
  // Both rows are included, so rows 1 to 2000 make a height of 2000.
  return raster.lastRow - raster.firstRow + 1;
}

}  // namespace

double GetLabelFontHeight(const Eng& eng, int ilab) {
  const Font* font = Lab_Font(eng, ilab);
  // A label without a font gets the floor, which for a map of 5000 rows is 0.005.
  return std::max(font ? font->TextHeight() : 0.0, c_minHeightPerMapHeight * MapHeight(eng));
}

void SelectCurrentLabel(Eng& eng, int ilab) {
  CurrentLabel& current = eng.currentLabel();
  // Only the number is compared. After a change to the text of the current label it must be
  // forgotten first, or the old values stay in use.
  if (current.m_currentLabel == ilab) return;
  current.m_currentLabel = ilab;
  // An empty slot becomes current too, but the block and the records keep what they held.
  if (!FindLabelObject(eng, ilab)) return;

  CurrentLabelBlock& block = current.block;
  const StageSwitches& load = eng.runState().m_stageSwitches;
  block.widthUnit = Lab_FontWordSpacing(eng, ilab);
  block.textHeight = GetLabelFontHeight(eng, ilab);
  UpdateCharacterDiagonal(eng);
  // The spacing must be loaded before the characters, whose gaps are worked out from it. A switch
  // that is off leaves its fields in the block unchanged.
  if (load.spacing) LoadSpacings(eng, ilab, block);
  LoadCharacters(eng, ilab);
  if (load.wordSpacing) LoadWordSpacings(eng, ilab, block);
  if (load.buffer) LoadBuffer(eng, ilab, block);
  if (load.offsets) LoadOffsets(eng, ilab, 1.0, block);
  if (load.clearance) LoadClearances(eng, ilab, block);
  if (load.fitLimits) LoadFitLimits(eng, ilab, block);
}

void UpdateCharacterDiagonal(Eng& eng) {
  if (!eng.runState().m_stageSwitches.diagonal) return;
  CurrentLabelBlock& block = eng.currentLabel().block;
  block.heightRatio = QuotientOrZero(block.textHeight, block.widthUnit);
  // A width unit of 30 and a text height of 40 give a factor of about 1.67 and a diagonal of 50. A
  // width unit of 0 gives factor 1 and diagonal 0.
  block.heightRatioSquared = block.heightRatio * block.heightRatio;
  block.diagonalFactor = std::sqrt(block.heightRatioSquared + 1.0);
  block.diagonal = block.diagonalFactor * block.widthUnit;
}

void ApplyLabelScaleFactors(Eng& eng, int ilab, ScaleMode mode) {
  const FitScale& scale = eng.fitScale();
  if (scale.m_widthPercent == c_fullSize && scale.m_heightPercent == c_fullSize) return;
  if (!CanCompressOrReduceLabel(eng, ilab)) return;

  CurrentLabelBlock& block = eng.currentLabel().block;
  const bool apply = mode == ScaleMode::Apply;
  // Both sizes are taken from the font again and not from the block, so applying twice does not
  // shrink the label twice and restoring leaves no rounding error.
  const double widthUnit = Lab_FontWordSpacing(eng, ilab);
  const double textHeight = GetLabelFontHeight(eng, ilab);
  block.widthUnit = apply ? FromPercent(widthUnit * scale.m_widthPercent) : widthUnit;
  block.textHeight = apply ? FromPercent(textHeight * scale.m_heightPercent) : textHeight;
  UpdateCharacterDiagonal(eng);

  const StageSwitches& load = eng.runState().m_stageSwitches;
  // Restoring needs a plain 1, because the diagonal scale of 100 and 100 percent is about 1.41.
  const double distanceScale = apply ? DiagonalScale(scale) : 1.0;
  // Restoring sets the full buffer even while its switch is off; applying then leaves it alone.
  if (load.buffer || !apply) block.buffer = rprm_rb_lab_buf(eng, ilab).width * distanceScale;
  if (load.offsets) LoadOffsets(eng, ilab, distanceScale, block);
  // The gaps are lengths in the width unit, so they follow its change. The relative measures of
  // the records are shares and stay as they are.
  UpdateCharacterGaps(block, CharRecords(eng, ilab));
}

}  // namespace pondra

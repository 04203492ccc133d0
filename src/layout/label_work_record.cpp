#include "layout/label_work_record.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/records/current_label_state.h"
#include "engine/records/fit_scale_state.h"
#include "engine/run/run_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "layout/position_lines.h"
#include "layout/words/word_measures.h"
#include "support/percent.h"
#include "text/measure/current_label.h"
#include "text/measure/derived_parameters.h"
#include "text/measure/dimension_tables.h"
#include "text/measure/line_ranges.h"

namespace pondra {
namespace {

/// Each of two lines gives way by this share of the descenders that hang between them.
constexpr double c_splitGapPerDescent = 0.25;

/// The host's measures of a line, counted from 0, at the current height.
LineMetrics ScaledLineMetrics(const Eng& eng, const RawLabel& label, int line) {
  const double scale = FromPercent(eng.fitScale().m_heightPercent);
  const LineMetrics full = label.GetLineMetrics(line);
  return {full.leading * scale, full.lineHeight * scale, full.textHeight * scale};
}

/// The one or two lines of a text that the host has measured.
void LoadFormattedLines(Eng& eng, int ilab) {
  LabelWorkRecord& record = eng.workRecord();
  const RawLabel& label = LabelObject(eng, ilab);
  const LineMetrics first = ScaledLineMetrics(eng, label, 0);
  const LineMetrics second = ScaledLineMetrics(eng, label, 1);
  record[WorkY::TextHeight] = std::max(first.textHeight, second.textHeight);
  record[WorkY::SplitHeight] = second.lineHeight + first.textHeight;

  const double height = eng.currentLabel().block.textHeight;
  // The margin shrinks with the text here, so the first baseline keeps its place in a reduced label's box.
  const double baseline =
      -first.textHeight - eng.currentLabel().g_labelBuffer * FromPercent(eng.fitScale().m_heightPercent);
  if (label.splitIndex == 0) {
    record.lines.push_back({LabelDim(eng, ilab, DimX::TextWidth), height, baseline});
  } else {
    record.lines.push_back({record[WorkX::FirstLineWidth], height, baseline});
    record.lines.push_back({record[WorkX::LastLineWidth], height, baseline - second.lineHeight});
  }
}

void LoadGlyphExtents(Eng& eng, int ilab) {
  LabelWorkRecord& record = eng.workRecord();
  const RawLabel& label = LabelObject(eng, ilab);
  const double boxBuffer = iprm_rb_lab_box(label) != 0 ? rprm_rb_lab_box_buf_wid(eng, ilab) : 0.0;
  const double topOfBox = LabelDim(eng, ilab, DimY::TextHeight) + boxBuffer;

  // A negative extent counts only as far as the margin of the box does not absorb it.
  const auto extentFrom = [&](double level, DimY column) {
    const double extent = LabelDim(eng, ilab, column) - level;
    return extent >= 0.0 ? extent : std::min(extent + boxBuffer, 0.0);
  };
  record[WorkY::Bottom] = extentFrom(0.0, DimY::Bottom);
  record[WorkY::SplitBottom] = extentFrom(0.0, DimY::SecondLineBottom);
  record[WorkY::Top] = extentFrom(topOfBox, DimY::Top);
  record[WorkY::SplitTop] = extentFrom(topOfBox, DimY::FirstLineTop);
  if (label.splitIndex == 0 || label.GetFormatted()) return;

  // Of a longer second line the overhang is measured by its tops, of a longer first line by its bottoms.
  const double level = record[WorkX::FirstLineWidth] < record[WorkX::LastLineWidth] ? topOfBox : 0.0;
  record[WorkY::OverhangLeft] = extentFrom(level, DimY::OverhangLeft);
  record[WorkY::OverhangRight] = extentFrom(level, DimY::OverhangRight);
  record[WorkY::OverhangCentreStart] = extentFrom(level, DimY::OverhangCentreStart);
  record[WorkY::OverhangCentreEnd] = extentFrom(level, DimY::OverhangCentreEnd);
}

void LoadSplitGaps(Eng& eng, int ilab) {
  const auto gapFor = [&](DimY bottom) { return std::max(0.0, -LabelDim(eng, ilab, bottom)) * c_splitGapPerDescent; };
  LabelWorkRecord& record = eng.workRecord();
  record[WorkY::SplitGapLeft] = gapFor(DimY::SharedBottomLeft);
  record[WorkY::SplitGapRight] = gapFor(DimY::SharedBottomRight);
  record[WorkY::SplitGapCentre] = gapFor(DimY::SharedBottomCentre);
}

double LineWidth(const CurrentLabel& current, TextSpan text, TextSpan line) {
  double width = 0.0;
  for (int cell = line.first; cell <= line.last; ++cell) {
    const LabelCharRecord& character = current.chars[cell - text.first];
    width += character.relativeWidth * current.block.widthUnit;
    if (cell < line.last) width += character.spacingAfter;
  }
  return width;
}

/// The vertical measures of a stacked line, counted from 0.
LineMetrics StackedLineMetrics(const Eng& eng, const RawLabel& label, int line) {
  if (label.GetFormatted()) return ScaledLineMetrics(eng, label, line);
  const CurrentLabelBlock& block = eng.currentLabel().block;
  return {.lineHeight = (1.0 + FromPercent(block.lineSpacing)) * block.textHeight, .textHeight = block.textHeight};
}

/// Leaves the lines of the position, and what they follow from, aside for `KeepStackedLines`.
void FindStackedLines(Eng& eng, int ilab, int ipos) {
  LabelWorkRecord::HeldLoad& load = eng.workRecord().heldLoad;
  const RawLabel& label = LabelObject(eng, ilab);
  const TextSpan text = GetLabelCharRange(eng, ilab);
  load.nextBreaks = {label.Position(ipos).spl, label.splitIndex, text.first, text.last};
  load.nextParts.clear();
  for (const TextSpan& part : PositionLines(eng, ilab, ipos)) load.nextParts.emplace_back(part.first, part.last);
}

TextSpan SpanOf(const TextSpan& span) { return span; }
TextSpan SpanOf(const std::pair<int32_t, int32_t>& span) { return {span.first, span.second}; }

/// Replaces the measures of two lines by those of the lines that a label in part mode has at a position, given by
/// their character ranges.
template <typename Parts>
void BuildStackedLineMeasures(Eng& eng, int ilab, const Parts& parts) {
  LabelWorkRecord& record = eng.workRecord();
  const CurrentLabel& current = eng.currentLabel();
  const RawLabel& label = LabelObject(eng, ilab);
  const TextSpan text = GetLabelCharRange(eng, ilab);

  double widest = 0.0;
  double totalHeight = 0.0;
  double tallest = 0.0;
  record.lines.clear();
  for (size_t part = 0; part < parts.size(); ++part) {
    const LineMetrics metrics = StackedLineMetrics(eng, label, static_cast<int>(part));
    const double width = LineWidth(current, text, SpanOf(parts[part]));
    totalHeight += part == 0 ? metrics.textHeight : metrics.lineHeight;
    widest = std::max(widest, width);
    tallest = std::max(tallest, metrics.textHeight);
    record.lines.push_back({width, current.block.textHeight, -totalHeight - current.g_labelBuffer});
  }

  std::fill(&record[WorkY::OverhangLeft], &record[WorkY::SplitGapCentre] + 1, 0.0);
  record[WorkX::SplitWidth] = widest;
  record[WorkY::SplitHeight] = totalHeight;
  if (label.GetFormatted()) record[WorkY::TextHeight] = tallest;
  if (record.lines.empty()) return;
  record[WorkX::FirstLineWidth] = record.lines.front().width;
  record[WorkX::LastLineWidth] = record.lines.back().width;
}

/// Whether a held load may leave the tables as the label's last load left them.
bool MayHoldMeasures(const Eng& eng, const RawLabel& label) {
  const FitScale& scale = eng.fitScale();
  return eng.workRecord().heldLoad.holding && !IsPlainRun(eng) && !label.GetFormatted() &&
         scale.m_widthPercent == c_fullSizePercent && scale.m_heightPercent == c_fullSizePercent;
}

/// Whether the lines that the tables hold stacked are those of the position, placed with the current margin. A held
/// label keeps its text, so a position that breaks it at the same separators has the same lines, which are not walked
/// again; otherwise the position's lines are found for `KeepStackedLines`.
bool HoldsStackedLines(Eng& eng, int ilab, int ipos) {
  LabelWorkRecord::HeldLoad& load = eng.workRecord().heldLoad;
  if (load.margin != eng.currentLabel().g_labelBuffer) {
    FindStackedLines(eng, ilab, ipos);
    return false;
  }
  const RawLabel& label = LabelObject(eng, ilab);
  const TextSpan text = GetLabelCharRange(eng, ilab);
  const LabelWorkRecord::LineBreaks breaks{label.Position(ipos).spl, label.splitIndex, text.first, text.last};
  if (breaks == load.breaks) return true;
  FindStackedLines(eng, ilab, ipos);
  if (load.parts != load.nextParts) return false;
  // The position's breaks give the lines held as well.
  load.breaks = load.nextBreaks;
  return true;
}

void KeepStackedLines(Eng& eng) {
  LabelWorkRecord::HeldLoad& load = eng.workRecord().heldLoad;
  std::swap(load.parts, load.nextParts);
  load.breaks = load.nextBreaks;
  load.margin = eng.currentLabel().g_labelBuffer;
}

void LoadWholeSizes(Eng& eng, int ilab) {
  LabelWorkRecord& record = eng.workRecord();
  const double splitWidth = GetLabelDimX2(eng, ilab);
  record[WorkX::WholeWidth] = LabelDim(eng, ilab, DimX::TextWidth);
  record[WorkX::WholeSplitWidth] = splitWidth;
  record[WorkY::WholeHeight] = GetLabelDimY1(eng, ilab);
  record[WorkY::WholeSplitHeight] = GetLabelDimY2(eng, ilab);
  record.lineSlack = {splitWidth - GetLabelDimX3(eng, ilab), splitWidth - GetLabelDimX4(eng, ilab)};
}

}  // namespace

LabelMeasuresHeld::LabelMeasuresHeld(Eng& eng) : m_eng(eng), m_wasHolding(eng.workRecord().heldLoad.holding) {
  // What the tables hold was loaded before the hold began.
  eng.workRecord().heldLoad.holding = true;
  eng.workRecord().heldLoad.ilab = 0;
}

// The lines kept stay, unread until a held load of a label stacks them again.
LabelMeasuresHeld::~LabelMeasuresHeld() {
  m_eng.workRecord().heldLoad.holding = m_wasHolding;
  m_eng.workRecord().heldLoad.ilab = 0;
}

double JustifiedIndent(double slack, int justId) {
  if (justId == c_justifyLeft) return 0.0;
  return justId == c_justifyRight ? slack : slack * 0.5;
}

void LabelWorkRecord::ClearTables(bool plain) {
  if (plain) {
    std::ranges::fill(m_wordWidths, 0.0);
    m_partSpans.assign(c_partSpanEntries + 1, 0.0);
    m_wordWidthsWritten = 0;
    m_partSpansWritten = 0;
    return;
  }
  // The entries beyond those written hold 0 since the last clearing, or since the table grew to them.
  const size_t widths = std::max(m_wordWidthsWritten, static_cast<size_t>(WorkX::WholeSplitWidth)) + 1;
  const size_t spans = std::max(m_partSpansWritten, static_cast<size_t>(WorkY::SplitGapCentre)) + 1;
  std::fill_n(m_wordWidths.begin(), widths, 0.0);
  std::fill_n(m_partSpans.begin(), std::min(spans, m_partSpans.size()), 0.0);
  m_partSpans.resize(c_partSpanEntries + 1);
  m_wordWidthsWritten = 0;
  m_partSpansWritten = 0;
}

double LabelWorkRecord::SplitGap(int justId) const {
  if (justId == c_justifyLeft) return (*this)[WorkY::SplitGapLeft];
  return (*this)[justId == c_justifyRight ? WorkY::SplitGapRight : WorkY::SplitGapCentre];
}

double LabelWorkRecord::JustificationOffset(int line, TextEdge edge, int justId) const {
  const double slack = lineSlack[line - 1];
  const double indent = JustifiedIndent(slack, justId);
  return edge == TextEdge::Left ? indent : slack - indent;
}

void LoadLabelWorkRecord(Eng& eng, int ilab, OutlineCase mode, int ipos, int variant) {
  LabelWorkRecord& record = eng.workRecord();
  if (IsLaidAlongStreet(eng, ilab)) {
    record.lines.clear();
    record.heldLoad.ilab = 0;
    MeasureLabelWords(eng, ilab, ipos);
    return;
  }

  SelectCurrentLabel(eng, ilab);
  const ScopedLabelScale scaled(eng, ilab);
  GetLabelBoxExtents(eng, ilab, mode, variant);
  const RawLabel& label = LabelObject(eng, ilab);
  const bool includesBox = IncludesLabelBox(mode);
  const bool held = MayHoldMeasures(eng, label);
  // Stacked lines held from the last load are those that it would stack again; any others it would clear.
  const bool stacked = label.IsPartMode() && ipos >= 1;
  bool compared = false;
  if (held && record.heldLoad.ilab == ilab) {
    const bool alike = record.heldLoad.includesBox == includesBox && record.heldLoad.stacked == stacked;
    if (alike && !stacked) {
      record.lines.clear();
      return;
    }
    if (alike && HoldsStackedLines(eng, ilab, ipos)) return;
    // The lines of the position have been found, unless the load was not alike.
    compared = alike;
  }

  record.lines.clear();
  record.ClearTables(IsPlainRun(eng));
  record[WorkX::SplitWidth] = LabelDim(eng, ilab, DimX::SplitWidth);
  record[WorkX::FirstLineWidth] = LabelDim(eng, ilab, DimX::FirstLineWidth);
  record[WorkX::LastLineWidth] = LabelDim(eng, ilab, DimX::SecondLineWidth);
  record[WorkY::SplitHeight] = LabelDim(eng, ilab, DimY::SplitHeight);

  if (label.GetFormatted()) {
    LoadFormattedLines(eng, ilab);
  } else {
    LoadSplitGaps(eng, ilab);
  }
  if (includesBox) LoadGlyphExtents(eng, ilab);
  if (stacked && held) {
    // The lines are found once, for their measures and for the hold to keep.
    if (!compared) FindStackedLines(eng, ilab, ipos);
    BuildStackedLineMeasures(eng, ilab, record.heldLoad.nextParts);
  } else if (stacked) {
    BuildStackedLineMeasures(eng, ilab, PositionLines(eng, ilab, ipos));
  }
  LoadWholeSizes(eng, ilab);
  record.heldLoad.ilab = held ? ilab : 0;
  record.heldLoad.includesBox = includesBox;
  if (!held) return;
  record.heldLoad.stacked = stacked;
  if (stacked) KeepStackedLines(eng);
}

}  // namespace pondra

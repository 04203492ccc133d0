#include "text/measure/label_dimensions.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <span>
#include <vector>

#include "engine/records/current_label_state.h"
#include "engine/records/fit_scale_state.h"
#include "engine/records/work_record_state.h"
#include "engine/run/callbacks.h"
#include "engine/run/change_tracking.h"
#include "engine/run/process_timer.h"
#include "engine/run/run_state.h"
#include "engine/store/chosen_position.h"
#include "engine/store/label_parameters.h"
#include "engine/store/label_store.h"
#include "engine/store/run_statistics.h"
#include "model/labels/raw_label.h"
#include "support/bit_key.h"
#include "support/exact_memo.h"
#include "support/recent_entries.h"
#include "support/scoped_restore.h"
#include "text/fitting/fit_scale.h"
#include "text/measure/characters/character_measures.h"
#include "text/measure/current_label.h"
#include "text/measure/label_flags.h"
#include "text/measure/line_ranges.h"
#include "text/measure/stacking.h"

namespace pondra {

/// The last measuring of one label, with all that it read and all that it wrote, kept while a sweep of its positions
/// measures it again and again with the same inputs. Only for a label that was current already, and that is not laid
/// along a street.
struct KeptMeasures {
  /// What the measuring reads.
  struct Inputs {
    int ilab = 0;
    double widthPercent = 0.0;
    double heightPercent = 0.0;
    bool canShrink = false;
    std::array<bool, 3> switches{};  ///< The stage switches of the diagonal, the buffer and the offsets.
    int32_t textFirst = 0;
    int32_t textLast = 0;
    bool stacked = false;
    const LabelPlacementProperties* properties = nullptr;
    double wordSpacing = 0.0;
    double fontHeight = 0.0;
    std::vector<char16_t> text;
    CurrentLabelBlock block;
    std::vector<LabelCharRecord> chars;

    /// The same bits of every number, the same class and the same text, block and characters.
    friend bool operator==(const Inputs& kept, const Inputs& other);
  };
  /// What label `ilab` reads now, for a measuring of it.
  struct Present {
    const Eng* eng = nullptr;
    int ilab = 0;

    friend bool operator==(const Inputs& kept, const Present& present);
  };
  /// What it writes: the label's first measure columns, its split, and its block and characters.
  struct Outputs {
    std::array<double, 5> widths{};
    std::array<double, 13> heights{};
    int32_t splitIndex = 0;
    CurrentLabelBlock block;
    std::vector<LabelCharRecord> chars;
    bool charsAsFound = false;  ///< The characters are those it read.
  };

  using Memo = KeyedMemo<Inputs, Outputs, LastEntries<MemoEntry<Outputs, Inputs>, 1>, NoHash>;

  bool open = false;  ///< While a sweep keeps them.
  int ilab = 0;       ///< The label that they are kept for.
  Memo measured;      ///< The last measuring, under what it read.
};

CurrentLabel::CurrentLabel() = default;
CurrentLabel::CurrentLabel(const CurrentLabel&) = default;
CurrentLabel::CurrentLabel(CurrentLabel&&) = default;
CurrentLabel& CurrentLabel::operator=(const CurrentLabel&) = default;
CurrentLabel& CurrentLabel::operator=(CurrentLabel&&) = default;
CurrentLabel::~CurrentLabel() = default;
namespace {

constexpr int c_passSlot = 1;

/// One of the two lines of a split label.
struct Line {
  TextSpan characters;
  double width = 0.0;
};

/// The longer line in stretches, by how the shorter one is justified against it.
struct LongerLineParts {
  TextSpan overhangLeft;   ///< Behind the shorter line, when both begin together.
  TextSpan overhangRight;  ///< Before it, when both end together.
  TextSpan overhangCentreStart;
  TextSpan overhangCentreEnd;

  // What remains beside the overhangs. A character on the border belongs to both.
  TextSpan sharedLeft;
  TextSpan sharedRight;
  TextSpan sharedCentre;
};

LongerLineParts DivideLongerLine(Eng& eng, int ilab, const Line& longer, double shorterWidth) {
  const auto [first, last] = longer.characters;
  const auto charAt = [&](double width) { return CharIndexAtWidth(eng, ilab, longer.characters, width); };
  const double excess = longer.width - shorterWidth;
  const int leftEnd = charAt(shorterWidth);
  const int rightStart = charAt(excess);
  const int centreStart = charAt(excess * 0.5);
  const int centreEnd = charAt((longer.width + shorterWidth) * 0.5);
  return {.overhangLeft = {leftEnd, last},
          .overhangRight = {first, rightStart},
          .overhangCentreStart = {first, centreStart},
          .overhangCentreEnd = {centreEnd, last},
          .sharedLeft = {first, leftEnd},
          .sharedRight = {rightStart, last},
          .sharedCentre = {centreStart, centreEnd}};
}

void MeasureOverhangs(Eng& eng, int ilab, const Line& upper, const Line& lower) {
  const bool upperIsLonger = lower.width < upper.width;
  const LongerLineParts parts =
      upperIsLonger ? DivideLongerLine(eng, ilab, upper, lower.width) : DivideLongerLine(eng, ilab, lower, upper.width);
  DimYRow& heights = eng.labelStore().LabelDimY[ilab];

  const auto towardsOtherLine = upperIsLonger ? LabelCharsMinY : LabelCharsMaxY;
  heights[DimY::OverhangLeft] = towardsOtherLine(eng, ilab, parts.overhangLeft);
  heights[DimY::OverhangRight] = towardsOtherLine(eng, ilab, parts.overhangRight);
  heights[DimY::OverhangCentreStart] = towardsOtherLine(eng, ilab, parts.overhangCentreStart);
  heights[DimY::OverhangCentreEnd] = towardsOtherLine(eng, ilab, parts.overhangCentreEnd);

  // The shorter upper line stands wholly above the lower one, however it is justified.
  const auto sharedBottom = [&](TextSpan part) {
    return LabelCharsMinY(eng, ilab, upperIsLonger ? part : upper.characters);
  };
  heights[DimY::SharedBottomLeft] = sharedBottom(parts.sharedLeft);
  heights[DimY::SharedBottomRight] = sharedBottom(parts.sharedRight);
  heights[DimY::SharedBottomCentre] = sharedBottom(parts.sharedCentre);
}

void MeasureTwoLines(Eng& eng, int ilab) {
  const auto measured = [&](TextSpan characters) { return Line{characters, MeasureLineWidth(eng, ilab, characters)}; };
  const Line upper = measured(GetFirstLineCharRange(eng, ilab));
  const Line lower = measured(GetSecondLineCharRange(eng, ilab));
  LabelDim(eng, ilab, DimX::FirstLineWidth) = upper.width;
  LabelDim(eng, ilab, DimX::SecondLineWidth) = lower.width;
  LabelDim(eng, ilab, DimX::SplitWidth) = std::max(lower.width, upper.width);

  const CurrentLabelBlock& block = eng.currentLabel().block;
  LabelDim(eng, ilab, DimY::SplitHeight) = (block.LineSpacingFraction() + 2.0) * block.textHeight;
  LabelDim(eng, ilab, DimY::SecondLineBottom) = LabelCharsMinY(eng, ilab, lower.characters);
  LabelDim(eng, ilab, DimY::FirstLineTop) = LabelCharsMaxY(eng, ilab, upper.characters);
  MeasureOverhangs(eng, ilab, upper, lower);
}

template <typename Column>
void ClearColumnsUpTo(Eng& eng, int ilab, Column last) {
  for (int column = 1; column <= static_cast<int>(last); ++column)
    LabelDim(eng, ilab, static_cast<Column>(column)) = 0.0;
}

/// Loads the label afresh and measures it as if `line` were all its text.
double MeasureLineAlone(Eng& eng, int ilab, TextSpan line) {
  TextSpan& text = eng.labelStore().LabelTextSpans[ilab];
  int32_t& skipped = LabelObject(eng, ilab).skippedCharacters;
  const ScopedRestore wholeText(text);
  const ScopedRestore noneSkipped(skipped);
  skipped = line.first - text.first;
  text = line;

  eng.currentLabel().m_currentLabel = 0;
  MeasureLabel(eng, ilab);
  return LabelDim(eng, ilab, DimX::GlyphWidth);
}

double MeasureLinePart(Eng& eng, int ilab, TextSpan line) {
  ApplyLabelScaleFactors(eng, ilab, ScaleMode::Restore);
  const double width = MeasureLineAlone(eng, ilab, line);
  eng.currentLabel().m_currentLabel = 0;
  MeasureLabel(eng, ilab);
  ApplyLabelScaleFactors(eng, ilab, ScaleMode::Apply);
  return width;
}

void MeasureLabelAfresh(Eng& eng, int ilab) {
  // What a held load kept was measured before.
  eng.workRecord().heldLoad.ilab = 0;
  ChooseLabelSplit(eng, ilab);
  SelectCurrentLabel(eng, ilab);
  const ScopedLabelScale scaled(eng, ilab);

  // Along a street the other columns hold what is known of the street.
  const bool alongStreet = IsLaidAlongStreet(eng, ilab);
  if (!alongStreet) {
    ClearColumnsUpTo(eng, ilab, DimX::GlyphWidth);
    ClearColumnsUpTo(eng, ilab, DimY::SharedBottomCentre);
  }
  const TextSpan text = GetLabelCharRange(eng, ilab);
  LabelDim(eng, ilab, DimX::TextWidth) = MeasureLineWidth(eng, ilab, text);
  LabelDim(eng, ilab, DimY::TextHeight) = eng.currentLabel().block.textHeight;
  if (alongStreet) return;

  LabelDim(eng, ilab, DimX::GlyphWidth) = MeasureGlyphWidths(eng, ilab, text);
  LabelDim(eng, ilab, DimY::Bottom) = LabelCharsMinY(eng, ilab, text);
  LabelDim(eng, ilab, DimY::Top) = LabelCharsMaxY(eng, ilab, text);
  if (LabelObject(eng, ilab).splitIndex != 0) MeasureTwoLines(eng, ilab);
}

// The measures of a label follow from its text, its characters, its block, its class and the size it is measured at.
// While a sweep keeps them, a measuring that reads all of these as the last one did writes what that one wrote.

/// Only the label of the sweep, while it is current, and with all the columns that it writes being cleared first.
bool MayKeepMeasures(const Eng& eng, int ilab) {
  const KeptMeasures& kept = *eng.currentLabel().keptMeasures;
  return kept.open && kept.ilab == ilab && eng.currentLabel().m_currentLabel == ilab && !IsLaidAlongStreet(eng, ilab);
}

/// The records of the label's characters, which are all that measuring reads or writes of them: the vector may go on
/// well beyond the text, with the characters of a longer label measured before.
std::span<const LabelCharRecord> MeasuredChars(const Eng& eng, const KeptMeasures::Inputs& inputs) {
  const std::vector<LabelCharRecord>& chars = eng.currentLabel().chars;
  const auto count = static_cast<size_t>(std::max(inputs.textLast - inputs.textFirst + 1, 0));
  return std::span(chars).first(std::min(count, chars.size()));
}

bool SameText(const Eng& eng, const std::vector<char16_t>& kept, TextSpan text) {
  if (std::ssize(kept) != std::max(text.length(), 0)) return false;
  for (int cell = text.first; cell <= text.last; ++cell) {
    if (kept[static_cast<size_t>(cell - text.first)] != LabelChar(eng, cell)) return false;
  }
  return true;
}

std::array<bool, 3> MeasuringSwitches(const Eng& eng) {
  const StageSwitches& load = eng.runState().m_stageSwitches;
  return {load.diagonal, load.buffer, load.offsets};
}

/// All but the texts, the block and the characters.
KeptMeasures::Inputs SmallInputs(const Eng& eng, int ilab) {
  const RawLabel& label = LabelObject(eng, ilab);
  const TextSpan text = GetLabelCharRange(eng, ilab);
  return {.ilab = ilab,
          .widthPercent = eng.fitScale().m_widthPercent,
          .heightPercent = eng.fitScale().m_heightPercent,
          .canShrink = CanCompressOrReduceLabel(eng, ilab),
          .switches = MeasuringSwitches(eng),
          .textFirst = text.first,
          .textLast = text.last,
          .stacked = label.stacked,
          .properties = Lab_Properties(eng, ilab),
          .wordSpacing = Lab_FontWordSpacing(eng, ilab),
          .fontHeight = GetLabelFontHeight(eng, ilab),
          .text = {},
          .block = {},
          .chars = {}};
}

bool SameSmallInputs(const KeptMeasures::Inputs& a, const KeptMeasures::Inputs& b) {
  return a.ilab == b.ilab && SameBits(a.widthPercent, b.widthPercent) && SameBits(a.heightPercent, b.heightPercent) &&
         a.canShrink == b.canShrink && a.switches == b.switches && a.textFirst == b.textFirst &&
         a.textLast == b.textLast && a.stacked == b.stacked && a.properties == b.properties &&
         SameBits(a.wordSpacing, b.wordSpacing) && SameBits(a.fontHeight, b.fontHeight);
}

KeptMeasures::Inputs ReadInputs(const Eng& eng, int ilab) {
  KeptMeasures::Inputs inputs = SmallInputs(eng, ilab);
  for (int cell = inputs.textFirst; cell <= inputs.textLast; ++cell) inputs.text.push_back(LabelChar(eng, cell));
  const std::span<const LabelCharRecord> measured = MeasuredChars(eng, inputs);
  inputs.chars.assign(measured.begin(), measured.end());
  inputs.block = eng.currentLabel().block;
  return inputs;
}

void KeepOutputs(const Eng& eng, int ilab, const KeptMeasures::Inputs& inputs, KeptMeasures::Outputs& outputs) {
  for (size_t column = 0; column < outputs.widths.size(); ++column)
    outputs.widths[column] = LabelDim(eng, ilab, static_cast<DimX>(column + 1));
  for (size_t column = 0; column < outputs.heights.size(); ++column)
    outputs.heights[column] = LabelDim(eng, ilab, static_cast<DimY>(column + 1));
  outputs.splitIndex = LabelObject(eng, ilab).splitIndex;
  outputs.block = eng.currentLabel().block;
  const std::span<const LabelCharRecord> measured = MeasuredChars(eng, inputs);
  outputs.chars.assign(measured.begin(), measured.end());
}

/// Whether the measuring left the characters as it found them, which is the rule at full size.
bool KeptCharsUnchanged(const KeptMeasures::Inputs& inputs, const KeptMeasures::Outputs& outputs) {
  return SameBits(inputs.chars, std::span<const LabelCharRecord>(outputs.chars));
}

[[maybe_unused]] bool SameOutputs(const KeptMeasures::Outputs& a, const KeptMeasures::Outputs& b) {
  return SameBits(a.widths, b.widths) && SameBits(a.heights, b.heights) && a.splitIndex == b.splitIndex &&
         SameBits(a.block, b.block) && SameBits(a.chars, std::span<const LabelCharRecord>(b.chars));
}

void PutBackKept(Eng& eng, int ilab, const KeptMeasures::Outputs& outputs) {
  for (size_t column = 0; column < outputs.widths.size(); ++column)
    LabelDim(eng, ilab, static_cast<DimX>(column + 1)) = outputs.widths[column];
  for (size_t column = 0; column < outputs.heights.size(); ++column)
    LabelDim(eng, ilab, static_cast<DimY>(column + 1)) = outputs.heights[column];
  LabelObject(eng, ilab).splitIndex = outputs.splitIndex;
  CurrentLabel& current = eng.currentLabel();
  current.block = outputs.block;
  if (outputs.charsAsFound) return;
  // As measuring afresh, which makes room for the characters and leaves the records beyond them as it finds them.
  if (current.chars.size() < outputs.chars.size()) current.chars.resize(outputs.chars.size());
  std::ranges::copy(outputs.chars, current.chars.begin());
}

}  // namespace

bool operator==(const KeptMeasures::Inputs& kept, const KeptMeasures::Inputs& other) {
  return SameSmallInputs(kept, other) && SameBits(kept.block, other.block) && SameBits(kept.chars, other.chars) &&
         kept.text == other.text;
}

bool operator==(const KeptMeasures::Inputs& kept, const KeptMeasures::Present& present) {
  const Eng& eng = *present.eng;
  const KeptMeasures::Inputs now = SmallInputs(eng, present.ilab);
  return SameSmallInputs(kept, now) && SameBits(kept.block, eng.currentLabel().block) &&
         SameBits(kept.chars, MeasuredChars(eng, now)) && SameText(eng, kept.text, {now.textFirst, now.textLast});
}

void LABEL_DIMENSIONS(Eng& eng) {
  const ProcessTimer timer(eng, ProcessNumber::LabelDimensions, "LABEL_DIMENSIONS");
  if (IsEngineErrorSet(eng) || LabelCount(eng) == 0) return;

  ResetRunStatistics(eng, c_firstStepStatistic, c_lastStepStatistic, 0);
  eng.labelStore().m_chosenPsnChanges = 0;
  BeginPassChangeTracking(eng, c_passSlot, PassTracking::Off);
  PackAllFeatureParameters(eng);
  PrepareAllLabelParameters(eng);

  for (int ilab = 1; ilab <= LabelCount(eng); ++ilab) {
    if (!IsLabelProcessed(eng, ilab)) continue;
    MeasureLabel(eng, ilab);
    ResetLabelPlacementState(eng, ilab);
    if (IsLaidAlongStreet(eng, ilab)) {
      LabelDim(eng, ilab, DimX::StartJunction) = LabelDim(eng, ilab, DimX::EndJunction) = 0.0;
    }
  }
  EndPassChangeTracking(eng, c_passSlot, PassTracking::Off);
}

void MeasureLabel(Eng& eng, int ilab) {
  CheckHalt(eng);
  KeptMeasures& kept = *eng.currentLabel().keptMeasures;
  if (!MayKeepMeasures(eng, ilab)) return MeasureLabelAfresh(eng, ilab);
  const Shortcuts shortcuts = RunShortcuts(eng);
  if (const KeptMeasures::Outputs* const outputs = kept.measured.Find(KeptMeasures::Present{&eng, ilab}, shortcuts)) {
#ifndef NDEBUG
    // What is kept must be what measuring afresh writes.
    MeasureLabelAfresh(eng, ilab);
    KeptMeasures::Outputs fresh;
    KeepOutputs(eng, ilab, kept.measured.entries().entries().front().key, fresh);
    assert(SameOutputs(fresh, *outputs));
#endif
    eng.workRecord().heldLoad.ilab = 0;
    return PutBackKept(eng, ilab, *outputs);
  }
  kept.measured.Clear();
  KeptMeasures::Inputs inputs = ReadInputs(eng, ilab);
  MeasureLabelAfresh(eng, ilab);
  KeptMeasures::Outputs outputs;
  KeepOutputs(eng, ilab, inputs, outputs);
  outputs.charsAsFound = KeptCharsUnchanged(inputs, outputs);
  kept.measured.Keep(std::move(inputs), std::move(outputs), shortcuts);
}

KeptLabelMeasuresScope::KeptLabelMeasuresScope(Eng& eng, int ilab) : m_eng(eng) {
  KeptMeasures& kept = *eng.currentLabel().keptMeasures;
  if (kept.open || ilab == 0) return;
  m_owns = true;
  kept.open = true;
  kept.ilab = ilab;
  kept.measured.Clear();
}

KeptLabelMeasuresScope::~KeptLabelMeasuresScope() {
  if (!m_owns) return;
  KeptMeasures& kept = *m_eng.currentLabel().keptMeasures;
  kept.open = false;
  kept.measured.Clear();
}

double MeasureFirstLinePart(Eng& eng, int ilab) { return MeasureLinePart(eng, ilab, GetFirstLineCharRange(eng, ilab)); }

double MeasureSecondLinePart(Eng& eng, int ilab) {
  return MeasureLinePart(eng, ilab, GetSecondLineCharRange(eng, ilab));
}

}  // namespace pondra

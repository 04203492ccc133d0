/*
 * Turns the search steps in force into the text form, free ends, size, spacing and offset of a
 * trial position, and estimates or checks the length that its text needs. The text step brings the
 * word count up to date and derives the split from it. The piece count and the length estimates
 * read both back from the position, so they must be set by then. The size step takes the split
 * from the step table instead.
 */
#include "positions/street/words/street_steps.h"

#include <algorithm>

#include "engine/eng.h"
#include "engine/paths/working_path_state.h"
#include "engine/paths/working_paths.h"
#include "engine/records/current_label_state.h"
#include "engine/records/laid_words.h"
#include "engine/records/line_end_state.h"
#include "engine/records/street_pass_state.h"
#include "engine/records/street_step_state.h"
#include "engine/records/work_record_state.h"
#include "engine/store/label_store.h"
#include "engine/store/position_accessors.h"
#include "layout/measures/label_measures.h"
#include "layout/words/street_pieces.h"
#include "layout/words/word_measures.h"
#include "model/positions/trial_position.h"
#include "positions/street/street_positions.h"
#include "support/percent.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/measure/characters/word_widths.h"

namespace pondra {
namespace {

/// A text of more words is never split.
constexpr int c_mostSplitWords = 6;

/// The split phase from which a three-word text is cut after its first word at split step 1.
constexpr int32_t c_laterSplitPhase = 2;

/// The street variants up to this one lay split text on the negative side of the street.
constexpr int32_t c_lastVariantOnNegativeSide = 5;

/// Each spacing step takes this share of the way from the label's spacing to its least.
constexpr double c_spacingStepShare = 0.1;

/// The length that a text needs is measured a little short, so that rounding does not reject it.
constexpr double c_lengthAllowance = 0.01;

/// The values of the free-ends step.
enum class FreeEndsStep : int32_t { None = 0, Start = 1, Finish = 2, Both = 3 };

int32_t StepValue(const Eng& eng, StreetStep step) { return eng.streetSteps().table.ValueInForce(step); }

int32_t SplitMinimum(const Eng& eng) {
  return eng.streetSteps().g_stepMinimum[static_cast<int>(StreetStep::Split) - 1];
}

/// The `splId` of the split step in force, for a text of `numWords`.
int8_t SplitOf(const Eng& eng, int numWords, StreetSide side) {
  const int32_t step = StepValue(eng, StreetStep::Split);
  if (step == 0 || numWords > c_mostSplitWords) return c_unsplit;
  // Three pieces need step 3 or more and a text along the street; beside it, three words are still
  // cut after the first.
  const int8_t threeWordCut = step >= 3 && side == StreetSide::Along ? c_splitInThree : c_splitAfterFirstWord;
  const int8_t shortCut = numWords == 3 ? threeWordCut : c_splitInHalves;
  // Step 1 ignores the pass's minimum: three words are halved before phase 2 and cut after the
  // first word from then on.
  if (step == 1) {
    if (eng.streetPass().g_splitPhase < c_laterSplitPhase) return c_splitInHalves;
    return numWords == 3 ? c_splitAfterFirstWord : c_splitInHalves;
  }

  // From step 2 on, a minimum below 2 leaves the cut to the word count: three words along the
  // street are cut after the first at step 2 and in three at step 3, any other count in halves. A
  // higher minimum fixes the cut whatever the word count.
  const int32_t minimum = SplitMinimum(eng);
  if (minimum < 2) return shortCut;
  if (minimum == 2 || side == StreetSide::Beside) return c_splitAfterFirstWord;
  return c_splitInThree;
}

void ApplyTextStep(Eng& eng, int ilab, int ipos, StreetSide side) {
  TrialPosition& position = PositionAt(eng, ilab, ipos);
  {
    TrialPositionTextLayout& layout = position.layout.Edit();
    layout.abbId = static_cast<uint8_t>(StepValue(eng, StreetStep::Abbreviation));
    layout.hypId = StepValue(eng, StreetStep::Hyphenation) != 0;
  }
  // The split depends on the number of words, so the count must follow the new abbreviation and
  // hyphenation before `SplitOf` reads it.
  UpdatePositionWordCount(eng, ilab, ipos);
  position.splId = SplitOf(eng, position.layout->numWords, side);

  const LineEnds& ends = eng.lineEnds();
  const double startRoom = std::max(ends.g_lineEndRoom.start, ends.g_junctionRoom.start);
  const double finishRoom = std::max(ends.g_lineEndRoom.finish, ends.g_junctionRoom.finish);
  // Step values above 3 count as both ends.
  const auto freeEnds = static_cast<FreeEndsStep>(std::min(StepValue(eng, StreetStep::FreeEnds), 3));
  const bool atStart = freeEnds == FreeEndsStep::Start || freeEnds == FreeEndsStep::Both;
  const bool atFinish = freeEnds == FreeEndsStep::Finish || freeEnds == FreeEndsStep::Both;
  TrlPsn_SetFreeStart(eng, ilab, ipos, atStart ? startRoom : 0.0);
  TrlPsn_SetFreeFinish(eng, ilab, ipos, atFinish ? finishRoom : 0.0);

  TrialPositionTextLayout& layout = position.layout.Edit();
  const bool runsOverStart = layout.freeStart > 0.0f;
  const bool runsOverFinish = layout.freeFinish > 0.0f;
  // The mode follows the room stored in the position, not the step: when both ends are freed but
  // only the start has room, it becomes `Start`.
  OverrunMode mode = OverrunMode::Both;
  if (layout.freeStart == 0.0f && layout.freeFinish == 0.0f) {
    mode = OverrunMode::None;
  } else if (runsOverStart && !runsOverFinish) {
    mode = OverrunMode::Start;
  } else if (runsOverFinish && !runsOverStart) {
    mode = OverrunMode::Finish;
  }
  layout.ovrId = static_cast<int8_t>(mode);
}

/// The offset of split text from the street's line, of which the sign says the side.
double SplitOffset(Eng& eng, int ilab, int ipos, StreetSide side) {
  const int32_t split = StepValue(eng, StreetStep::Split);
  if (side == StreetSide::Along && split < 1) return 0.0;
  const double distance = LabelLineOffsetDistance(eng, ipos, ilab, LabelFeatureIndex(eng, ilab));
  if (side == StreetSide::Beside) return distance;
  // Here the variant picks the side: variant 5 gives the negative distance, variant 6 the distance
  // as it is.
  if (split == 1 || SplitMinimum(eng) == 2) {
    return eng.streetPass().g_variantIndex <= c_lastVariantOnNegativeSide ? -distance : distance;
  }
  return distance;
}

/// The share of the text height that the reduction steps take off; none for a text without height.
double ReducedShare(const CurrentLabelBlock& block, double steps) {
  // With a height of 10 and a reduction step of 0.5, two steps take off 0.1, which leaves 90
  // percent.
  return block.textHeight > 0.0 ? steps * block.reductionStep / block.textHeight : 0.0;
}

void ApplySizeStep(Eng& eng, int ilab, int ipos, StreetSide side) {
  const CurrentLabelBlock& block = eng.currentLabel().block;
  const StreetSteps& steps = eng.streetSteps();
  const double height = (1.0 - ReducedShare(block, StepValue(eng, StreetStep::Reduction))) * 100.0;
  // Compression works on the height already reduced, so the two multiply: 90 percent height and
  // two compression steps of 5 percent give 0.9 * 90 = 81 percent width.
  const double width = (1.0 - StepValue(eng, StreetStep::Compression) * FromPercent(block.compressionStep)) * height;
  // Ten steps reach the least spacing; from 2.0 towards 1.0, step 3 gives 1.7.
  const double spacing = block.charSpacing - (block.charSpacing - block.minCharSpacing) * c_spacingStepShare *
                                                 StepValue(eng, StreetStep::Spacing);
  const double offset = SplitOffset(eng, ilab, ipos, side);

  TrialPosition& position = PositionAt(eng, ilab, ipos);
  // Each cap acts on its own side, so the proportions can change: 81 by 90 under two caps of 85
  // becomes 81 by 85.
  position.rdcFactor.width = static_cast<float>(std::min(width, steps.g_rdcCapX));
  position.rdcFactor.height = static_cast<float>(std::min(height, steps.g_rdcCapY));
  TrialPositionTextLayout& layout = position.layout.Edit();
  layout.off = static_cast<float>(offset);
  layout.spc = static_cast<float>(spacing);
}

/// The number of characters of the text at the abbreviation step in force.
int TextCharacterCount(Eng& eng, int ilab) {
  const int32_t level = StepValue(eng, StreetStep::Abbreviation);
  if (level == 0) return GetLabelCharRange(eng, ilab).length();
  RebuildLabelWords(eng, ilab);
  const std::u16string* const form = CurrentLabelForm(eng, level);
  // Without a form for this level, the label's full character range is counted.
  return form ? static_cast<int>(form->size()) : GetLabelCharRange(eng, ilab).length();
}

}  // namespace

void ApplyTextStepAlong(Eng& eng, int ilab, int ipos) { ApplyTextStep(eng, ilab, ipos, StreetSide::Along); }
void ApplyTextStepBeside(Eng& eng, int ilab, int ipos) { ApplyTextStep(eng, ilab, ipos, StreetSide::Beside); }
void ApplySizeStepAlong(Eng& eng, int ilab, int ipos) { ApplySizeStep(eng, ilab, ipos, StreetSide::Along); }
void ApplySizeStepBeside(Eng& eng, int ilab, int ipos) { ApplySizeStep(eng, ilab, ipos, StreetSide::Beside); }

int PieceCharacterCount(Eng& eng, int ilab, int ipos) {
  const int characters = TextCharacterCount(eng, ilab);
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  const int numWords = position.layout->numWords;
  // One character is taken off for each gap between words: 11 characters in two words count as 10.
  if (position.splId == c_unsplit) return characters - numWords + 1;
  if (numWords <= 1) return characters;
  // The divisions drop fractions: 11 characters in two words give 5.
  if (numWords == 2) return (characters - 1) / 2;
  // For three or four words, 20 characters give 18 / 2 - 1 = 8 when cut in two and 19 / 3 = 6 when
  // cut in three.
  if (numWords <= 4) return position.splId < c_splitInThree ? (characters - 2) / 2 - 1 : (characters - 1) / 3;
  // From five words on, 30 characters give 14 - 2 = 12.
  return (characters - 1) / 2 - 2;
}

double EstimateTextLengthAt(Eng& eng, int ilab, int ipos, double widthFraction, double heightFraction) {
  const int characters = PieceCharacterCount(eng, ilab, ipos);
  const int numWords = PositionLayout(eng, ilab, ipos).numWords;
  const double meanWidth = eng.workRecord().m_meanCharWidth;
  // Half a character is taken off per word, and the two fractions multiply: 10 characters in two
  // words at 0.1 and 0.2 need 9 * 0.9 * 0.8 = 6.48 mean widths, before the allowance.
  return (characters - numWords * 0.5) * (1.0 - widthFraction) * (1.0 - heightFraction) * meanWidth -
         eng.currentLabel().block.widthUnit * c_lengthAllowance;
}

double EstimateMinimumTextLength(Eng& eng, int ilab, int ipos) {
  const CurrentLabelBlock& block = eng.currentLabel().block;
  const StreetStepTable& table = eng.streetSteps().table;
  // A maximum of 0 gives a fraction of 0, so a way that the label cannot use does not shorten the
  // estimate. Abbreviation and split stay as they are in force.
  const double widthFraction = table.Maximum(StreetStep::Compression) * FromPercent(block.compressionStep);
  const double heightFraction = ReducedShare(block, table.Maximum(StreetStep::Reduction));
  return EstimateTextLengthAt(eng, ilab, ipos, widthFraction, heightFraction);
}

double RequiredTextLength(const Eng& eng, int ilab, int ipos) {
  const TrialPosition& position = PositionAt(eng, ilab, ipos);
  double length = TotalWordWidth(eng, WordSpaces::With);
  if (position.splId != c_unsplit) {
    const LaidWords& laid = eng.laidWords();
    // The pieces do not add up; the widest alone sets the length.
    length = std::max(laid.g_pieceWidth1, laid.g_pieceWidth2);
    if (position.layout->numWords == 3 && IsThreePieceSplit(eng, ilab, ipos)) {
      length = std::max(length, WordWidth(eng, 2));
    }
  }
  return length - eng.currentLabel().block.widthUnit * c_lengthAllowance;
}

LineFit TextFitsLine(Eng& eng, int ilab, int ipos, double length) {
  const double lineLength = PolylineLength(WorkingPath(eng, c_basePathSlot));
  if (lineLength >= length) return LineFit::OnLine;
  const TrialPositionTextLayout& layout = PositionLayout(eng, ilab, ipos);
  // Without an overrun mode the free room is not considered at all.
  if (layout.ovrId == 0) return LineFit::TooLong;
  const double allowance = eng.currentLabel().block.widthUnit * c_lengthAllowance;
  // Only this comparison takes the allowance: a length of 105 fits a line of 100 with 5 of room at
  // the start and none at the finish.
  const bool fits = length - allowance <= lineLength + layout.freeStart + layout.freeFinish;
  return fits ? LineFit::WithOverrun : LineFit::TooLong;
}

}  // namespace pondra

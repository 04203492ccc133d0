#include "positions/street/generate/step_table_setup.h"

#include <algorithm>
#include <array>

#include "engine/eng.h"
#include "engine/records/current_label_state.h"
#include "engine/records/laid_words.h"
#include "engine/records/line_end_state.h"
#include "engine/records/street_pass_state.h"
#include "engine/records/street_step_state.h"
#include "engine/records/work_record_state.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/fitting/label_links.h"
#include "text/measure/alignment.h"
#include "text/measure/characters/character_slots.h"
#include "text/measure/characters/word_widths.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

/// The split maxima: a text in two pieces, and one in three along the street.
constexpr int32_t c_twoPieces = 1;
constexpr int32_t c_threePiecesBeside = 2;
constexpr int32_t c_threePiecesAlong = 3;

/// The free-line-end maxima: the start only, or steps 1 to 3 (start, end, both).
constexpr int32_t c_freeStartOnly = 1;
constexpr int32_t c_freeBothEnds = 3;

/// The shift and spacing steps that a label may take: tenths of the way to their limits.
constexpr int32_t c_tenthSteps = 10;

/// A clearance below a hundredth of the font's width unit leaves no room to shift the words in.
constexpr double c_shiftClearanceFactor = 0.01;
constexpr double c_shiftClearanceMargin = 0.01;

constexpr double c_fullSizePercent = 100.0;

/// The minima of the abbreviation, hyphenation, split and free-ends steps. A split minimum below 0 keeps hyphenation
/// and splitting out of the pass; a free-ends minimum below 0 keeps the free ends out.
struct PassMinima {
  int32_t abbreviation;
  int32_t hyphenation;
  int32_t split;
  int32_t freeEnds;
};

PassMinima Minima(const Eng& eng) {
  const std::array<int32_t, 4>& minimum = eng.streetSteps().g_stepMinimum;
  return {minimum[0], minimum[1], minimum[2], minimum[3]};
}

int32_t MinimumOf(const Eng& eng, StreetStep step) {
  const PassMinima minima = Minima(eng);
  switch (step) {
    case StreetStep::Abbreviation:
      return minima.abbreviation;
    case StreetStep::Hyphenation:
      return minima.hyphenation;
    case StreetStep::Split:
      return minima.split;
    case StreetStep::FreeEnds:
      return minima.freeEnds;
    default:
      return 0;
  }
}

/// Rows 0 and 1 of a step are left as they are; the fill reaches a step by clearing its maximum and value in force.
void Reach(StreetStepTable& table, StreetStep step, int32_t maximum) {
  table[step].maximum = maximum;
  table[step].value = 0;
}

int32_t AbbreviationMaximum(Eng& eng, int ilab) {
  if (ilab >= 1) RebuildLabelWords(eng, ilab);
  return std::min(eng.abbreviation().g_abbLevels.Highest(), c_maxStreetAbbreviationLevels);
}

int32_t SplitMaximum(const Eng& eng, int ilab, int32_t hyphenationMaximum) {
  const int words = LabelWordCount(eng, ilab);
  if (words < 2) return hyphenationMaximum == 1 ? c_twoPieces : 0;
  if (words == 2) return c_twoPieces;
  const int streetClass = LabelAlgForKind5(eng, ilab);
  if (IsStreetOnLine(streetClass)) return c_threePiecesAlong;
  if (IsStreetBesideLine(streetClass)) return c_threePiecesBeside;
  return 0;
}

/// Whether the text may run into the room beyond the start and beyond the end of its line. Text along the street may
/// also run into the junctions there.
int32_t FreeEndsMaximum(const Eng& eng, int ilab) {
  const LineEnds& ends = eng.lineEnds();
  const bool junctions = IsStreetOnLine(LabelAlgForKind5(eng, ilab));
  const bool atStart = ends.g_lineEndRoom.start != 0.0 || (junctions && ends.g_junctionRoom.start != 0.0);
  const bool atEnd = ends.g_lineEndRoom.finish != 0.0 || (junctions && ends.g_junctionRoom.finish != 0.0);
  if (atEnd) return c_freeBothEnds;
  return atStart ? c_freeStartOnly : 0;
}

void FillTextSteps(Eng& eng, int ilab) {
  StreetStepTable& table = eng.streetSteps().table;
  const PassMinima minima = Minima(eng);
  const bool repeated = eng.streetPass().g_repeatedFeature;
  const bool mayOverrun = rprm_rb_lab_ovr_max(eng, ilab) != 0.0;

  Reach(table, StreetStep::Abbreviation, 0);
  if (iprm_rb_lab_abb(eng, ilab) != PondraEngine::AbbreviationMode::None && !repeated) {
    table[StreetStep::Abbreviation].maximum = AbbreviationMaximum(eng, ilab);
  }

  Reach(table, StreetStep::Hyphenation, 0);
  if (minima.split >= 0 && iprm_rb_lab_hyp(eng, ilab) && !repeated) table[StreetStep::Hyphenation].maximum = 1;

  Reach(table, StreetStep::Split, 0);
  if (minima.split >= 0 && LabelObject(eng, ilab).stacked && !repeated && GetLinkedLabel(eng, ilab) == 0) {
    table[StreetStep::Split].maximum = SplitMaximum(eng, ilab, table[StreetStep::Hyphenation].maximum);
  }

  Reach(table, StreetStep::FreeEnds, 0);
  if (minima.freeEnds >= 0 && mayOverrun && !repeated) table[StreetStep::FreeEnds].maximum = FreeEndsMaximum(eng, ilab);
}

void FillSizeSteps(Eng& eng, int ilab) {
  StreetStepTable& table = eng.streetSteps().table;
  const CurrentLabelBlock& block = eng.currentLabel().block;
  const bool repeated = eng.streetPass().g_repeatedFeature;

  Reach(table, StreetStep::Compression, 0);
  if (block.compressionLimit > 0.0 && block.compressionLimit < c_fullSizePercent && block.compressionStep > 0.0 &&
      !repeated) {
    table[StreetStep::Compression].maximum = static_cast<int32_t>(block.compressionSteps);
  }

  Reach(table, StreetStep::Reduction, 0);
  if (block.minReducedHeight > 0.0 && block.minReducedHeight < block.textHeight && block.reductionStep > 0.0 &&
      !repeated) {
    table[StreetStep::Reduction].maximum = static_cast<int32_t>(block.reductionSteps);
  }

  // A label that may use the free ends of its line is shifted into them, and only along the street.
  Reach(table, StreetStep::Shift, 0);
  const double fontSize = Lab_FontWordSpacing(eng, ilab);
  if (fontSize * c_shiftClearanceFactor + c_shiftClearanceMargin <= block.clearance) {
    table[StreetStep::Shift].maximum = c_tenthSteps;
  }
  if (Minima(eng).freeEnds >= 0 && rprm_rb_lab_ovr_max(eng, ilab) != 0.0 && !repeated) {
    const LineEnds& ends = eng.lineEnds();
    const bool freeEnd = ends.g_lineEndRoom.start != 0.0 || ends.g_lineEndRoom.finish != 0.0;
    const bool along = !IsStreetBesideLine(LabelAlgForKind5(eng, ilab));
    table[StreetStep::Shift].maximum = along && freeEnd ? c_tenthSteps : 0;
  }

  Reach(table, StreetStep::Spacing, 0);
  if (block.charSpacing > block.minCharSpacing) table[StreetStep::Spacing].maximum = c_tenthSteps;
}

/// A label is never made larger than the label it is linked to, where all of that label's positions agree on a size.
void CapReductionByLinkedLabel(Eng& eng, int ilab) {
  StreetSteps& steps = eng.streetSteps();
  steps.g_rdcCapX = steps.g_rdcCapY = c_fullSizePercent;
  const int linked = GetLinkedLabel(eng, ilab);
  if (linked == 0 || LabelPositionCount(eng, linked) == 0) return;

  const NumberRange positions = LabelPositionRange(eng, linked);
  for (int ipos = positions.first; ipos <= positions.last; ++ipos) {
    const ReductionFactors factors = PositionAt(eng, linked, ipos).rdcFactor;
    steps.g_rdcCapX = std::min(steps.g_rdcCapX, static_cast<double>(factors.width));
    steps.g_rdcCapY = std::min(steps.g_rdcCapY, static_cast<double>(factors.height));
  }
  for (int ipos = positions.first; ipos <= positions.last; ++ipos) {
    const ReductionFactors factors = PositionAt(eng, linked, ipos).rdcFactor;
    if (factors.width > steps.g_rdcCapX) steps.g_rdcCapX = c_fullSizePercent;
    if (factors.height > steps.g_rdcCapY) steps.g_rdcCapY = c_fullSizePercent;
  }
}

/// Whether the text at abbreviation level `level` has a hyphen point.
bool HasHyphenPoint(const Eng& eng, int32_t level) {
  const std::vector<int32_t>& points = eng.abbreviation().g_hyphenPointByLevel;
  return level >= 0 && level < std::ssize(points) && points[level] != 0;
}

/// The widths of the first and the last piece of a text split in two, the first taking the first half of the words,
/// rounded up. Of more than 8 words both are the width of the whole text.
struct PieceWidths {
  double first = 0.0;
  double last = 0.0;
};

PieceWidths TwoPieceWidths(const Eng& eng, int words) {
  if (words < 2 || words > 8) {
    const double whole = TotalWordWidth(eng, WordSpaces::With);
    return {whole, whole};
  }
  const int firstPieceWords = (words + 1) / 2;
  return {WordRunWidth(eng, 1, firstPieceWords, WordSpaces::With),
          WordRunWidth(eng, firstPieceWords + 1, words, WordSpaces::With)};
}

/// The variants that put the wider piece of a two-piece text first.
constexpr int32_t c_firstWideVariant = 6;
constexpr int32_t c_lastWideVariant = 10;

/// Along the street the text runs into the room at both ends only where the pieces are laid so that it can use it.
int32_t LimitFreeEndsForPieces(Eng& eng, int words, int32_t split, int32_t freeEnds) {
  constexpr int32_t c_bothEndsFrom = 2;
  if (freeEnds < c_bothEndsFrom) return freeEnds;
  if (split == 1) {
    const PieceWidths widths = TwoPieceWidths(eng, words);
    LaidWords& laid = eng.laidWords();
    laid.g_pieceWidth1 = widths.first;
    laid.g_pieceWidth2 = widths.last;
    const int32_t variant = eng.streetPass().g_variantIndex;
    const bool firstWideVariant = variant >= c_firstWideVariant && variant <= c_lastWideVariant;
    if (widths.first == widths.last || (widths.first > widths.last) == firstWideVariant) return 1;
  } else if (split == 2) {
    if (std::max(WordWidth(eng, 1), WordWidth(eng, 3)) >= WordWidth(eng, 2)) return 1;
  }
  return freeEnds;
}

/// Moves each step's running value on by the entry's delta, from nothing at the first entry, and puts it in force.
void AdvanceRunningValues(StreetStepTable& table, const SequenceEntry& deltas, int entry) {
  for (int column = 1; column <= c_streetStepCount; ++column) {
    const auto step = static_cast<StreetStep>(column);
    StreetStepTable::Column& values = table[step];
    if (entry == 1) {
      values.running = values.value = 0;
    } else {
      values.value = values.running;
    }
    const int32_t delta = deltas.step == step ? deltas.delta : 0;
    values.running = values.value = std::max(values.value + delta, 0);
  }
}

/// The level of each step that an entry of the search asks for, by step.
struct StepLevels {
  std::array<int32_t, c_streetStepCount + 1> levels{};  // From step 1.

  int32_t& operator[](StreetStep step) { return levels[static_cast<size_t>(step)]; }
};

/// What the street's class makes of the levels: a single word is split only where it can be hyphenated, a three-way
/// split waits for its phase, and a street along its line limits its free ends by its pieces.
void FitLevelsToStreetClass(Eng& eng, int ilab, const StreetStepTable& table, StepLevels& inForce) {
  int words = LabelWordCount(eng, ilab);
  int32_t& abbreviation = inForce[StreetStep::Abbreviation];
  int32_t& hyphenation = inForce[StreetStep::Hyphenation];
  int32_t& split = inForce[StreetStep::Split];
  int32_t& freeEnds = inForce[StreetStep::FreeEnds];

  const int streetClass = LabelAlgForKind5(eng, ilab);
  if (IsStreetOnLine(streetClass) || IsStreetBesideLine(streetClass)) {
    // A single word is split only where it can be hyphenated at its level. The level is read within the levels that
    // the step offers, since the running value counts on past them.
    if (words == 1 && table[StreetStep::Hyphenation].maximum == 1 && split >= 1) {
      const int32_t level = std::min(abbreviation, table[StreetStep::Abbreviation].maximum);
      if (HasHyphenPoint(eng, level)) {
        hyphenation = 1;
        words = 2;
      } else {
        abbreviation = 0;
      }
    }
    if (split == 2 && !(words == 3 && eng.streetPass().g_splitPhase <= 0)) split = 1;
  }
  if (IsStreetOnLine(streetClass)) freeEnds = LimitFreeEndsForPieces(eng, words, split, freeEnds);
}

/// Puts the levels in force, each within its step's maximum; those of the text's form no lower than their pass
/// minimum.
void SetLevelsInForce(const Eng& eng, StreetStepTable& table, StepLevels& inForce) {
  for (int column = 1; column <= c_streetStepCount; ++column) {
    const auto step = static_cast<StreetStep>(column);
    StreetStepTable::Column& values = table[step];
    int32_t value = inForce[step];
    if (step <= StreetStep::FreeEnds) {
      const int32_t minimum = MinimumOf(eng, step);
      if (value < minimum) {
        value = minimum;
      } else if (value > values.maximum) {
        value = values.maximum;
      }
    } else {
      value = std::min(value, values.maximum);
    }
    values.value = value;
  }
}

}  // namespace

void FillStreetStepTable(Eng& eng, StepTableFill fill, int ilab) {
  FillTextSteps(eng, ilab);
  eng.streetSteps().g_stepVisited.reset();
  if (fill != StepTableFill::Whole) return;
  FillSizeSteps(eng, ilab);
  CapReductionByLinkedLabel(eng, ilab);
}

void SetStepValuesFromMinima(Eng& eng, int ilab) {
  StreetStepTable& table = eng.streetSteps().table;
  for (StreetStepTable::Column& column : table.columns) column.value = 0;

  const PassMinima minima = Minima(eng);
  if (minima.abbreviation >= 1) table[StreetStep::Abbreviation].value = minima.abbreviation;
  if (minima.hyphenation >= 1) table[StreetStep::Hyphenation].value = minima.hyphenation;
  if (minima.split >= 1 && LabelWordCount(eng, ilab) >= 2) table[StreetStep::Split].value = minima.split;
  if (minima.freeEnds >= 1) table[StreetStep::FreeEnds].value = minima.freeEnds;

  for (StreetStepTable::Column& column : table.columns) column.value = std::min(column.value, column.maximum);
}

SequenceMode ApplySequenceEntry(Eng& eng, int ilab, int entry) {
  StreetSteps& steps = eng.streetSteps();
  StreetStepTable& table = steps.table;
  const SequenceEntry& deltas = steps.g_sequenceTable[entry - 1];

  AdvanceRunningValues(table, deltas, entry);
  StepLevels inForce;
  for (int column = 1; column <= c_streetStepCount; ++column) {
    inForce.levels[column] = table[static_cast<StreetStep>(column)].value;
  }
  FitLevelsToStreetClass(eng, ilab, table, inForce);
  SetLevelsInForce(eng, table, inForce);
  // Not even a pass minimum takes the text past the levels that a position can hold.
  StreetStepTable::Column& level = table[StreetStep::Abbreviation];
  level.value = std::min(level.value, c_maxStreetAbbreviationLevels);
  return static_cast<SequenceMode>(deltas.mode);
}

void SetSizeStepsFromVariant(Eng& eng, SequenceMode mode, int32_t variant) {
  StreetSteps& steps = eng.streetSteps();
  StreetStepTable& table = steps.table;
  const SizeVariantExtents& extents = steps.m_lineWorkExtents;

  // The digits of `variant`, the fastest first.
  struct Digit {
    StreetStep step;
    int32_t extent;
  };
  const Digit compression{StreetStep::Compression, extents.compression};
  const Digit reduction{StreetStep::Reduction, extents.reduction};
  const Digit shift{StreetStep::Shift, extents.shift};
  const Digit spacing{StreetStep::Spacing, extents.spacing};
  auto setDigits = [&](std::initializer_list<Digit> digits) {
    int32_t rest = variant;
    for (const Digit& digit : digits) {
      const int32_t extent = std::max(digit.extent, 1);
      table[digit.step].value = rest % extent;
      rest /= extent;
    }
  };

  switch (mode) {
    case SequenceMode::CompressionAndReduction:
      setDigits({compression, reduction});
      break;
    case SequenceMode::ShiftAndSpacing:
      setDigits({shift, spacing});
      break;
    case SequenceMode::AllSizesCompressionFirst:
      setDigits({compression, reduction, shift, spacing});
      break;
    case SequenceMode::AllSizesShiftFirst:
      setDigits({shift, spacing, compression, reduction});
      break;
    case SequenceMode::TextOnly:
      break;
  }
}

}  // namespace pondra

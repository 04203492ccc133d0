/*
 * Measures the words of a label into the work record's width table and derives word spaces from
 * the current-label block. Single words and their bare total are stored first; the spaced total
 * and the runs of words are then summed from those entries, so the order matters. For a position,
 * the measuring happens inside a scope that puts its text and size in place, while the space
 * functions apply the position's width reduction themselves.
 */
#include "layout/words/word_measures.h"

#include <algorithm>

#include "engine/records/work_record_state.h"
#include "engine/store/features/feature_store.h"
#include "engine/store/label_parameters.h"
#include "engine/store/position_accessors.h"
#include "layout/path/chord_cells.h"
#include "layout/words/position_text_scope.h"
#include "support/percent.h"
#include "support/text16.h"
#include "text/abbreviation/abbreviation_state.h"
#include "text/fitting/label_predicates.h"
#include "text/measure/characters/character_measures.h"
#include "text/measure/characters/character_slots.h"
#include "text/measure/characters/word_widths.h"
#include "text/measure/current_label.h"
#include "text/measure/derived_parameters.h"
#include "text/measure/label_flags.h"

namespace pondra {
namespace {

/// Words fill a street only when their spacing may exceed this percentage.
constexpr double c_fillingWordSpacing = 1000.0;

/// Stores the single words, their total and the text height, and returns the number of words.
int StoreWordWidths(Eng& eng, int ilab) {
  LabelWorkRecord& record = eng.workRecord();
  const TextSpan text = GetLabelCharRange(eng, ilab);
  int count = 0;
  double total = 0.0;
  for (int cell = text.first; cell <= text.last; ++cell) {
    if (IsBlankChar(LabelChar(eng, cell))) continue;
    const TextSpan word{cell, cell + LabelWordLength(eng, cell, text.last) - 1};
    const double width = MeasureCharRangeWidth(eng, ilab, word);
    // Words past the end of the table get no entry, but still count in the total and in the
    // returned number.
    if (++count <= c_maxTabledWords) record.SetWordWidth(WordRunEntry(count, count, WordSpaces::Without), width);
    total += width;
    // The loop's increment then steps past the end of the word.
    cell = word.last;
  }
  record.SetWordWidth(TotalWidthEntry(WordSpaces::Without), total);
  record[WorkY::TextHeight] = eng.currentLabel().block.textHeight;
  return count;
}

int StoreWordWidthsAtPosition(Eng& eng, int ilab, int ipos) {
  // The scope must last through the measuring, so that the widths and the text height are those at
  // the position. It ends before the caller works out the word space, which multiplies by the
  // reduction itself.
  const PositionTextScope asAtPosition(eng, ilab, ipos);
  return StoreWordWidths(eng, ilab);
}

/// Stores the total with spaces, and the runs of words.
void StoreRunWidths(Eng& eng, int count, double space) {
  LabelWorkRecord& table = eng.workRecord();
  // Three words have two spaces; the floor at 0 keeps an empty text from getting minus one.
  table.SetWordWidth(TotalWidthEntry(WordSpaces::With),
                     TotalWordWidth(eng, WordSpaces::Without) + std::max(count - 1, 0) * space);

  const int lastTabled = std::min(count, c_maxTabledWords);
  for (int first = 1; first < lastTabled; ++first) {
    double bare = WordWidth(eng, first);
    double spaced = bare;
    // Each run adds one word to the run before. Widths of 10, 20 and 30 with a space of 2 give 30
    // bare and 32 spaced for words 1 to 2, then 60 and 64 for words 1 to 3, as far as the longest
    // run allows.
    for (int last = first + 1; last <= lastTabled && last - first < c_longestWordRun; ++last) {
      bare += WordWidth(eng, last);
      spaced = spaced + WordWidth(eng, last) + space;
      table.SetWordWidth(WordRunEntry(first, last, WordSpaces::Without), bare);
      table.SetWordWidth(WordRunEntry(first, last, WordSpaces::With), spaced);
    }
  }
}

double WordSpaceAtSpacing(const Eng& eng, int ilab, int ipos, double wordSpacing) {
  const CurrentLabelBlock& block = eng.currentLabel().block;
  // A fraction less a percentage: so in practice only a font without character spacing widens its word spaces.
  const double stretch = std::max(0.0, block.layoutSpacing - block.minCharSpacing);
  const double unit = Lab_FontWordSpacing(eng, ilab) * GetPositionReductionFactors(eng, ilab, ipos).width;
  // At 150 percent and no stretch the space is 1.5 units; a stretch of 0.1 makes it 1.7.
  return unit * (FromPercent(wordSpacing) + 2.0 * stretch);
}

}  // namespace

int MeasureLabelWords(Eng& eng, int ilab, int ipos) {
  // Position 0 refreshes the single words, their bare total and the text height only. The spaced
  // total and the runs keep what they held before.
  if (ipos == 0) {
    SelectCurrentLabel(eng, ilab);
    CurrentLabelBlock& block = eng.currentLabel().block;
    PrepareBlockForLayout(block, block.charSpacing);
    return StoreWordWidths(eng, ilab);
  }
  const int count = StoreWordWidthsAtPosition(eng, ilab, ipos);
  StoreRunWidths(eng, count, GetWordSpaceWidth(eng, ilab, ipos));
  return count;
}

int MeasureLabelWordsPlain(Eng& eng, int ilab, int ipos) {
  const int count = StoreWordWidths(eng, ilab);
  StoreRunWidths(eng, count, GetWordSpaceWidth(eng, ilab, ipos));
  return count;
}

void UpdatePositionWordCount(Eng& eng, int ilab, int ipos) {
  // The guard must live until the words are counted, so that the count is that of the abbreviated
  // text.
  const LabelTextGuard fullText(eng, ilab, SetLabelTextForPosition(eng, ilab, ipos) > 0);
  // `numWords` has 16 bits, so the count is capped before the cast.
  const int count = std::min<int>(LabelWordCount(eng, ilab), INT16_MAX);
  PositionAt(eng, ilab, ipos).layout.Edit().numWords = static_cast<int16_t>(count);
}

double GetWordSpaceWidth(const Eng& eng, int ilab, int ipos) {
  return WordSpaceAtSpacing(eng, ilab, ipos, eng.currentLabel().block.wordSpacing);
}

double GetMaxWordSpaceWidth(const Eng& eng, int ilab, int ipos) {
  return WordSpaceAtSpacing(eng, ilab, ipos, eng.currentLabel().block.maxWordSpacing);
}

std::optional<double> GetWordSpaceStretch(const Eng& eng, int ilab, int ipos) {
  const CurrentLabelBlock& block = eng.currentLabel().block;
  if (block.wordSpacing >= block.maxWordSpacing) return std::nullopt;
  const double unit = GetPositionReductionFactors(eng, ilab, ipos).width * block.widthUnit;
  // A spacing of 100 percent, a maximum of 150 and a unit of 4 leave room for 2.
  return FromPercent(block.maxWordSpacing) * unit - FromPercent(block.wordSpacing) * unit;
}

PartSpacing TestPartSpacingMode(const Eng& eng, int ilab) {
  const bool wordsSpread =
      iprm_rb_lab_stretch_wrd_spc(eng, ilab) && eng.currentLabel().block.maxWordSpacing > c_fillingWordSpacing;
  if (!wordsSpread && !iprm_rb_lab_stretch_chr_spc(eng, ilab)) return PartSpacing::Fixed;
  // The repeat count is that of the feature, and overrules both kinds of stretching.
  const bool repeats = GetFeatureLabelRepeatCount(eng, LabelFeatureIndex(eng, ilab)) > 1;
  return repeats ? PartSpacing::Fixed : PartSpacing::FillsLine;
}

}  // namespace pondra

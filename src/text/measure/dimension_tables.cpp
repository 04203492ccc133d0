/*
 * Answers width and height queries about a label from one of two sources: the label's own rows in
 * the label store, or the engine's single work record. The label's part mode and formatted flag
 * decide which source serves the split measures. The piece widths at the end take no label number.
 * They turn a word count and a `splId` into entries of the word width table, so they describe
 * whatever text the work record was last filled for.
 */
#include "text/measure/dimension_tables.h"

#include <algorithm>
#include <array>

#include "engine/records/work_record_state.h"
#include "engine/store/label_store.h"
#include "model/labels/raw_label.h"
#include "support/numeric.h"
#include "text/measure/characters/word_widths.h"

namespace pondra {
namespace {

// The work record has these measures in the entries with the numbers of their columns.

double SplitTextWidth(const Eng& eng, int ilab, DimX column) {
  if (LabelObject(eng, ilab).IsPartMode()) return eng.workRecord().WordWidthAt(static_cast<size_t>(column));
  return LabelDim(eng, ilab, column);
}

double WorkHeight(const Eng& eng, DimY column) { return eng.workRecord().PartSpanAt(static_cast<size_t>(column)); }

/// The entries of the word width table for one piece of a street label.
struct PieceEntries {
  size_t withSpaces;
  size_t withoutSpaces;
};

constexpr PieceEntries c_wholeText = {TotalWidthEntry(WordSpaces::With), TotalWidthEntry(WordSpaces::Without)};

constexpr PieceEntries Words(int first, int last) {
  return {WordRunEntry(first, last, WordSpaces::With), WordRunEntry(first, last, WordSpaces::Without)};
}

/// One way of cutting a street label.
struct Cut {
  int numWords;
  int splId;
  PieceEntries first;
  PieceEntries last;
};

constexpr Cut c_uncut = {0, 0, c_wholeText, c_wholeText};
// Named apart from the table because `GetPartWidthE` must recognise this cut: its middle piece,
// word 2, has no place in `Cut`.
constexpr Cut c_threePieces = {3, 3, Words(1, 1), Words(3, 3)};
constexpr std::array<Cut, 9> c_cuts = {{
    {2, 1, Words(1, 1), Words(2, 2)},
    {3, 1, Words(1, 2), Words(3, 3)},
    {3, 2, Words(1, 1), Words(2, 3)},
    c_threePieces,
    {4, 1, Words(1, 2), Words(3, 4)},
    {5, 1, Words(1, 3), Words(4, 5)},
    {6, 1, Words(1, 3), Words(4, 6)},
    {7, 1, Words(1, 4), Words(5, 7)},
    {8, 1, Words(1, 4), Words(5, 8)},
}};

// Both numbers must match. For 5 words and `splId` 1 the pieces are words 1 to 3 and 4 to 5; 4
// words with `splId` 2 is not listed, so `c_uncut` makes both pieces the whole text. The reference
// is to a constant and stays valid.
const Cut& FindCut(int numWords, int splId) {
  const auto found =
      std::ranges::find_if(c_cuts, [=](const Cut& cut) { return cut.numWords == numWords && cut.splId == splId; });
  return found != c_cuts.end() ? *found : c_uncut;
}

}  // namespace

double GetLabelDimX2(const Eng& eng, int ilab) { return SplitTextWidth(eng, ilab, DimX::SplitWidth); }
double GetLabelDimX3(const Eng& eng, int ilab) { return SplitTextWidth(eng, ilab, DimX::FirstLineWidth); }
double GetLabelDimX4(const Eng& eng, int ilab) { return SplitTextWidth(eng, ilab, DimX::SecondLineWidth); }

double GetLabelDimY1(const Eng& eng, int ilab) {
  return LabelObject(eng, ilab).GetFormatted() ? WorkHeight(eng, DimY::TextHeight)
                                               : LabelDim(eng, ilab, DimY::TextHeight);
}

// Part mode counts here but not in `GetLabelDimY1`: an unformatted label in part mode still takes
// its single line height from its own row.
double GetLabelDimY2(const Eng& eng, int ilab) {
  const RawLabel& label = LabelObject(eng, ilab);
  return label.IsPartMode() || label.GetFormatted() ? WorkHeight(eng, DimY::SplitHeight)
                                                    : LabelDim(eng, ilab, DimY::SplitHeight);
}

// For `splId` 0 the width comes from the label's own row even in part mode; only the split width
// can come from the work record.
double GetLabelTextWidth(const Eng& eng, int ilab, int splId) {
  return splId != 0 ? GetLabelDimX2(eng, ilab) : LabelDim(eng, ilab, DimX::TextWidth);
}

// The street number is stored as a double among the heights, so it is rounded back to an integer.
int32_t GetLabelDimY2Rounded(const Eng& eng, int ilab) {
  return RoundHalfAway(LabelDim(eng, ilab, DimY::ParentStreet));
}

double GetPartWidthA(const Eng& eng, int numWords, int splId) {
  return eng.workRecord().WordWidthAt(FindCut(numWords, splId).first.withSpaces);
}

double GetPartWidthB(const Eng& eng, int numWords, int splId) {
  return eng.workRecord().WordWidthAt(FindCut(numWords, splId).last.withSpaces);
}

double GetPartWidthC(const Eng& eng, int numWords, int splId) {
  return eng.workRecord().WordWidthAt(FindCut(numWords, splId).first.withoutSpaces);
}

double GetPartWidthD(const Eng& eng, int numWords, int splId) {
  return eng.workRecord().WordWidthAt(FindCut(numWords, splId).last.withoutSpaces);
}

// The uncut case is told by `splId` alone, whatever `numWords` is. An unlisted cut such as 4 words
// with `splId` 2 gives 0 here, though A to D fall back to the whole text.
double GetPartWidthE(const Eng& eng, int numWords, int splId) {
  const LabelWorkRecord& widths = eng.workRecord();
  if (splId == c_uncut.splId) return widths.WordWidthAt(c_wholeText.withoutSpaces);
  const bool middleWord = numWords == c_threePieces.numWords && splId == c_threePieces.splId;
  return middleWord ? widths.WordWidthAt(Words(2, 2).withoutSpaces) : 0.0;
}

}  // namespace pondra

#pragma once

#include <cstdint>

// Turning the steps of `StreetStepTable` that are in force into the form of a street trial position, and judging
// whether a text can fit its street at all. All act on trial position `ipos` >= 1 of street label `ilab`. Lengths are
// in raster units.

namespace pondra {

class Eng;

/// Sets `abbId`, `hypId`, `numWords`, `splId`, `freeStart`, `freeFinish` and `ovrId` from the abbreviation,
/// hyphenation, split and free-ends steps. A text of more than 6 words is never split; beside the street it is never
/// split into three pieces. The free room at an end is the larger of `g_lineEndRoom` and `g_junctionRoom` there.
void ApplyTextStepAlong(Eng& eng, int ilab, int ipos);
void ApplyTextStepBeside(Eng& eng, int ilab, int ipos);

/// Sets both `rdcFactor`s from the compression and reduction steps, within `g_rdcCapX` and `g_rdcCapY`; `off` from the
/// split step (beside the street always the label's offset from the line); `spc` from the spacing step.
void ApplySizeStepAlong(Eng& eng, int ilab, int ipos);
void ApplySizeStepBeside(Eng& eng, int ilab, int ipos);

/// The characters that the longest piece of the text has room for, at the abbreviation step in force and the
/// position's split and word count.
int PieceCharacterCount(Eng& eng, int ilab, int ipos);

/// An estimate of the text's length at compression `widthFraction` and reduction `heightFraction` (0 for none).
double EstimateTextLengthAt(Eng& eng, int ilab, int ipos, double widthFraction, double heightFraction);

/// The same at the strongest compression and reduction that the table offers.
double EstimateMinimumTextLength(Eng& eng, int ilab, int ipos);

/// The length along the street that the text needs as it was measured: all of it, or the longer outer piece of a split
/// text, or its middle word when three words are split in three. A hundredth of the font's width unit less.
double RequiredTextLength(const Eng& eng, int ilab, int ipos);

/// How a length compares with the street.
enum class LineFit : int8_t {
  TooLong = 0,
  WithOverrun = 1,  ///< Only with the free room that the position may run into.
  OnLine = 2,
};
LineFit TextFitsLine(Eng& eng, int ilab, int ipos, double length);

}  // namespace pondra

#pragma once

#include <cstdint>

#include "model/style/stacking_properties.h"

// Whether and where a label's text may be broken into lines. A `cell` is a character's number in `LabelCharArray`.

namespace pondra {

class Eng;

/// The limits of the label's class: 63 lines of 0 to 63 characters when it has no stacking properties.
int32_t GetStackingMaxLines(const Eng& eng, int ilab);
int32_t iprm_rb_lab_spl_min_chrx(const Eng& eng, int ilab);
int32_t iprm_rb_lab_spl_max_chrx(const Eng& eng, int ilab);

/// How its lines are lined up.
StackJustification iprm_rb_lab_spl_jus(const Eng& eng, int ilab);

/// Whether the label reads better stacked than on one line, other things being equal.
bool IsStackingCandidate(const Eng& eng, int ilab);

/// Whether the label can be laid out on more than two lines, which curved text cannot.
bool AllowsMultiLineStacking(const Eng& eng, int ilab);

/// What a break does with a separator, forced or not: `None`, `Dropped`, `EndsLine` or `StartsLine`.
constexpr SeparatorType WithoutForce(SeparatorType type) {
  constexpr int c_forcedOffset =
      static_cast<int>(SeparatorType::ForcedDropped) - static_cast<int>(SeparatorType::Dropped);
  return IsForcedSeparator(type) ? static_cast<SeparatorType>(static_cast<int>(type) - c_forcedOffset) : type;
}

/// Where the lines on either side of a break at `cell` end and begin, by what it does with its separator.
constexpr int LastCellBeforeBreak(int cell, SeparatorType type) {
  return type == SeparatorType::EndsLine ? cell : cell - 1;
}
constexpr int FirstCellAfterBreak(int cell, SeparatorType type) {
  return type == SeparatorType::StartsLine ? cell : cell + 1;
}

/// The type of a character of the label, `WithoutForce`.
SeparatorType LabelCharSeparatorType(const Eng& eng, int ilab, int cell);

bool IsLabelCharForcedSeparator(const Eng& eng, int ilab, int cell);

/// Whether the character is a separator that vanishes at a break, or one that stays.
bool IsLabelCharInvisibleSeparator(const Eng& eng, int ilab, int cell);
bool IsLabelCharVisibleSeparator(const Eng& eng, int ilab, int cell);

/// Sets the label's `splitIndex`: to the separator nearest to the middle of its text or, where it may take three lines
/// or more, to minus their number. A text that is empty, or begins or ends with a separator, is not split; nor is one
/// that is laid along a street.
void ChooseLabelSplit(Eng& eng, int ilab);

}  // namespace pondra

#pragma once

#include <cstdint>
#include <vector>

namespace pondra {

class RawLabel;

/// Whether a text may be broken at a character.
enum class SeparatorClass : int8_t { None = 0, Optional = 1, Forced = 2 };

/// Where a label's text is broken into lines.
struct SplHelper {
  /// Positive: the one character at which the text is broken, as its number in `LabelCharArray`. 0: none. Negative:
  /// the text has several split points, and this is minus the most lines that it may get.
  int32_t splitIndex = 0;

  /// Whether the label is stacked at all. The stacking strategy switches it.
  bool stacked = true;

  /// One for each character of the label, as `BuildLabelSplits` last found them.
  std::vector<SeparatorClass> separatorClasses;

  /// The strongest separator that the text has.
  SeparatorClass splitStrength = SeparatorClass::None;

  /// Whether the label is stacked at several split points, so that its positions carry a split id and a mask.
  bool IsPartMode() const { return splitIndex < 0 && stacked; }

  friend bool operator==(const SplHelper&, const SplHelper&) = default;
};

/// What a label's one split character allows. A generator tries the forms `hasSplit` down to `forced`, where 1 is the
/// split form and 0 the text on one line.
struct SplitSeparatorTest {
  bool hasSplit = false;
  bool forced = false;
};

/// The split ids of a label, both ends included. The first is always 0.
struct SplitIdRange {
  int first = 0;
  int last = 0;
};

/// Finds the best few ways, 1 to 8, of stacking a registered label and leaves them in the engine's `m_labelSplits`.
/// Splits that break a stacking limit are offered only when none keeps them all. The result depends on nothing but the
/// label. Of a text with more than 64 separators, the later optional ones are never broken at.
SplitIdRange BuildLabelSplits(RawLabel& label);

}  // namespace pondra

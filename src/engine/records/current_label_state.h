#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "support/held_apart.h"

namespace pondra {

class Eng;
class LabelPlacementProperties;

/// The font measures and spacings of the current label. Lengths are in raster units.
struct CurrentLabelBlock {
  double widthUnit = 0.0;   ///< The font's width unit, in which advances and spacings are given. Not its size.
  double textHeight = 0.0;  ///< The height of a capital.

  double heightRatio = 0.0;  ///< textHeight / widthUnit.
  double heightRatioSquared = 0.0;
  double diagonalFactor = 0.0;  ///< The diagonal of a character cell, in width units.
  double diagonal = 0.0;

  double charSpacing = 0.0;  ///< Character and word spacings are percentages of the width unit.
  double minCharSpacing = 0.0;
  double maxCharSpacing = 0.0;
  double wordSpacing = 0.0;
  double maxWordSpacing = 0.0;
  double lineSpacing = 0.0;  ///< In percent of the text height.

  double buffer = 0.0;
  double bufferWeight = 0.0;  ///< 1 for the most important labels, down to 0.75 for the least.
  double bufferFactor = 0.0;  ///< 1 once the buffer is loaded.

  double minOffset = 0.0;          ///< The least gap between the label and its feature.
  double alternativeOffset = 0.0;  ///< Loaded with the same value.
  double maxOffset = 0.0;
  double offsetRange = 0.0;
  double offsetFraction = 0.0;   ///< The share of the range that a stepped regeneration has reached.
  double offsetIncrement = 0.0;  ///< That share as a length.

  double clearance = 0.0;
  double minClearance = 0.0;

  double compressionLimit = 0.0;  ///< In percent of the full width.
  double compressionStep = 0.0;
  double compressionSteps = 0.0;  ///< How many of them lead to the limit.
  double minReducedHeight = 0.0;
  double reductionStep = 0.0;
  double reducibleHeight = 0.0;  ///< From the full height down to the least.
  double reductionSteps = 0.0;

  // Written by the layouts, not by selecting the label.
  double halfTextHeight = 0.0;
  double layoutSpacing = 0.0;  ///< The character spacing in use, as a fraction of the width unit.
  double layoutSpacingLength = 0.0;
  double maxLayoutSpacing = 0.0;
  double pathSymbolWidth = 0.0;  ///< The width of the line under the working path.

  /// The gap between two lines, as a fraction of the text height, and half of it as a length.
  double LineSpacingFraction() const { return lineSpacing * 0.01; }
  double HalfLineGap() const { return LineSpacingFraction() * 0.5 * textHeight; }
};

/// Kerning, in percent, moves a character by one width unit at most.
constexpr double ClampKerning(double kerning) { return std::clamp(kerning, -100.0, 100.0); }

/// The measures of one character of the current label.
struct LabelCharRecord {
  double width = 0.0;
  double lowerExtent = 0.0;  ///< From the baseline; 0 or negative.
  double upperExtent = 0.0;
  double kerning = 0.0;  ///< With the next character, in percent of the width unit.

  double relativeWidth = 0.0;  ///< The advance, in width units.
  double relativeLower = 0.0;  ///< The extents, in text heights.
  double relativeUpper = 0.0;

  // All 0 for the last character.
  double clampedKerning = 0.0;    ///< Within one width unit either way; 0 for a space.
  double spacingAfter = 0.0;      ///< The gap to the next character, kerning included.
  double halfSpacingAfter = 0.0;  ///< The same with half the character spacing.
};

/// The last measuring of a label, kept while a sweep of its positions measures it again and again; its memo lives
/// beside the measuring.
struct KeptMeasures;

/// The label that is being measured or laid out.
struct CurrentLabel {
  CurrentLabel();
  CurrentLabel(const CurrentLabel&);
  CurrentLabel(CurrentLabel&&);
  CurrentLabel& operator=(const CurrentLabel&);
  CurrentLabel& operator=(CurrentLabel&&);
  ~CurrentLabel();

  int32_t m_currentLabel = 0;  ///< 0 for none, which makes the next selection load its label afresh.
  CurrentLabelBlock block;
  std::vector<LabelCharRecord> chars;  ///< From the label's first character; may be longer than its text.
  HeldApart<KeptMeasures> keptMeasures;

  double g_labelBoxExtent = 0.0;  ///< What the label's background box adds on each side.
  double bufferExtent = 0.0;      ///< What its buffer adds.
  double g_labelBuffer = 0.0;     ///< Both together.
};

}  // namespace pondra

/*
 * Measures runs of a label's characters: widths, vertical extremes, and the character at a given
 * distance. Each measure first goes through `SelectCharacters`, which makes the label current, and
 * then scales the relative glyph values by the block's width unit or text height. That order
 * matters, because the block and the glyph records are shared by all labels and hold only the
 * current one.
 */
#include "text/measure/characters/character_measures.h"

#include <algorithm>
#include <optional>
#include <span>

#include "support/percent.h"
#include "text/measure/current_label.h"
#include "text/measure/line_ranges.h"

namespace pondra {
namespace {

/// The search for the lowest bottom or the highest top among some glyphs, in text heights.
struct LowestBottom {
  static constexpr double c_start = 1.5;
  static double Extend(double extreme, const LabelCharRecord& glyph) { return std::min(extreme, glyph.relativeLower); }
};

struct HighestTop {
  static constexpr double c_start = -0.5;
  static double Extend(double extreme, const LabelCharRecord& glyph) { return std::max(extreme, glyph.relativeUpper); }
};

// The cells count within the whole character store, while `chars` starts at the label's own first
// cell. For a text in cells 40 to 49, the range 43 to 45 becomes offset 3 and length 3. The span
// points into the current label's records, so it must not be used after another label is selected.
std::span<const LabelCharRecord> SelectCharacters(Eng& eng, int ilab, TextSpan characters) {
  SelectCurrentLabel(eng, ilab);
  if (characters.length() <= 0) return {};
  const int offset = characters.first - GetLabelCharRange(eng, ilab).first;
  return std::span(eng.currentLabel().chars).subspan(offset, characters.length());
}

/// The sum of the advances, and of what `gapAfter` gives for each character but the last.
template <typename GapAfter>
double WidthWithGaps(Eng& eng, int ilab, TextSpan characters, GapAfter gapAfter) {
  const auto glyphs = SelectCharacters(eng, ilab, characters);
  // Read after the selection, since before it the block may still belong to another label.
  const double unit = eng.currentLabel().block.widthUnit;
  double width = 0.0;
  for (const LabelCharRecord& glyph : glyphs) {
    width += glyph.relativeWidth * unit;
    // The last glyph is recognised by its address, so the loop must go by reference; a copy would
    // never match.
    if (&glyph != &glyphs.back()) width += gapAfter(glyph);
  }
  return width;
}

template <typename Search>
double ExtremeExtent(Eng& eng, int ilab, TextSpan characters) {
  // The start value also bounds the result: a lowest bottom is never above 1.5 text heights, nor a
  // highest top below -0.5.
  double extreme = Search::c_start;
  for (const LabelCharRecord& glyph : SelectCharacters(eng, ilab, characters)) extreme = Search::Extend(extreme, glyph);
  return extreme * eng.currentLabel().block.textHeight;
}

/// The share of its line that a character takes: its advance and the gap behind it, of which the first has only half.
double Pitch(const LabelCharRecord& glyph, bool isFirst, double widthUnit) {
  return (isFirst ? glyph.halfSpacingAfter : glyph.spacingAfter) + glyph.relativeWidth * widthUnit;
}

template <typename Search>
double ExtremeExtentInWindow(Eng& eng, int ilab, TextSpan characters, BaselineStretch line, BaselineStretch window) {
  // Rebuilds the stretch that each glyph covers, from left to right. For a line from 0 to 20, a
  // margin of 1 and three glyphs with advance 4, gap 1 and half gap 0.5, the stretches are 0 to
  // 5.5, 5.5 to 10.5 and 10.5 to 20. A window from 6 to 9 then meets only the second.
  const auto glyphs = SelectCharacters(eng, ilab, characters);
  const CurrentLabel& current = eng.currentLabel();

  // Stays empty until a glyph meets the window, so that "none there" gives 0 and not the start
  // value of the search.
  std::optional<double> extreme;
  double left = line.left;
  // The margin belongs to the first glyph's stretch. `g_labelBuffer` is only read here, so it must
  // already fit the footprint in hand.
  double right = line.left + current.g_labelBuffer;
  for (const LabelCharRecord& glyph : glyphs) {
    // The last glyph reaches to the end of the line, which takes up the margin there and any
    // difference between summed and given width.
    right = &glyph == &glyphs.back() ? line.right
                                     : right + Pitch(glyph, &glyph == &glyphs.front(), current.block.widthUnit);
    // Stretches that merely touch the window count as well.
    if (right >= window.left && left <= window.right)
      extreme = Search::Extend(extreme.value_or(Search::c_start), glyph);
    left = right;
  }
  return extreme.value_or(0.0) * current.block.textHeight;
}

}  // namespace

double LabelCharsMinY(Eng& eng, int ilab, TextSpan characters) {
  return ExtremeExtent<LowestBottom>(eng, ilab, characters);
}

double LabelCharsMaxY(Eng& eng, int ilab, TextSpan characters) {
  return ExtremeExtent<HighestTop>(eng, ilab, characters);
}

double MeasureGlyphWidths(Eng& eng, int ilab, TextSpan characters) {
  return WidthWithGaps(eng, ilab, characters, [](const LabelCharRecord&) { return 0.0; });
}

double MeasureLineWidth(Eng& eng, int ilab, TextSpan characters) {
  return WidthWithGaps(eng, ilab, characters, [](const LabelCharRecord& glyph) { return glyph.spacingAfter; });
}

double MeasureCharRangeWidth(Eng& eng, int ilab, TextSpan characters) {
  // This must stay a reference: the label is selected only inside `WidthWithGaps`, and the lambda
  // reads the block after that. A copy would keep the values from before.
  const CurrentLabelBlock& block = eng.currentLabel().block;
  return WidthWithGaps(eng, ilab, characters, [&block](const LabelCharRecord& glyph) {
    return (FromPercent(glyph.clampedKerning) + block.layoutSpacing) * block.widthUnit;
  });
}

int CharIndexAtWidth(Eng& eng, int ilab, TextSpan characters, double limit) {
  const auto glyphs = SelectCharacters(eng, ilab, characters);
  if (glyphs.empty()) return 0;

  double width = 0.0;
  // The last character is not measured, as it is the answer anyway once the others fit. With
  // pitches of 4.5 and 5 from cell 10 and a limit of 6, the sums are 4.5 and 9.5, so cell 11 is
  // returned. A sum equal to the limit still fits.
  for (int index = 0; index + 1 < std::ssize(glyphs); ++index) {
    width += Pitch(glyphs[index], index == 0, eng.currentLabel().block.widthUnit);
    if (width > limit) return characters.first + index;
  }
  return characters.last;
}

double SecondLineCharsMinY(Eng& eng, int ilab, TextLines lines, BaselineStretch line, BaselineStretch window) {
  const TextSpan characters =
      lines == TextLines::Split ? GetSecondLineCharRange(eng, ilab) : GetLabelCharRange(eng, ilab);
  return ExtremeExtentInWindow<LowestBottom>(eng, ilab, characters, line, window);
}

double FirstLineCharsMaxY(Eng& eng, int ilab, TextLines lines, BaselineStretch line, BaselineStretch window) {
  const TextSpan characters =
      lines == TextLines::Split ? GetFirstLineCharRange(eng, ilab) : GetLabelCharRange(eng, ilab);
  return ExtremeExtentInWindow<HighestTop>(eng, ilab, characters, line, window);
}

}  // namespace pondra

#include "positions/point/side_placement.h"

#include <algorithm>

#include "engine/records/current_label_state.h"
#include "engine/records/work_record_state.h"
#include "engine/store/position_accessors.h"
#include "engine/store/position_forms.h"
#include "text/measure/dimension_tables.h"
#include "text/measure/line_ranges.h"

namespace pondra {
namespace {

constexpr int c_firstLine = 1;
constexpr int c_lastLine = 2;

/// The label of one candidate, measured. Each placement is the way from the anchor on the symbol to its centre.
class FacingLabel {
 public:
  FacingLabel(Eng& eng, const PointCandidate& candidate, BoxShape box);

  Point2D Above(const SideRun& run, int step) const;
  Point2D Below(const SideRun& run, int step) const;
  Point2D Beside(const SideRun& run, int step) const;
  Point2D OffCorner(SymbolCorner corner, Point2D direction) const;

 private:
  Point2D TextAbove(const SideRun& run, int step) const;
  Point2D TextBelow(const SideRun& run, int step) const;
  double TextSlideBeside(const SideRun& run, int step) const;
  Point2D GlyphShiftAtCorner(SymbolCorner corner) const;

  /// How far to the right the label stands when `line` has slid by `step` steps to the right.
  double SlideOfLine(int line, const SideRun& run, int step) const;

  /// The stretch that `line` covers, margins included, when the label's centre is at `x`.
  BaselineStretch StretchOfLine(int line, double x) const;

  /// The characters of a line; the whole text when it is not split, or the line is empty.
  TextSpan LineCharacters(int line) const;
  int FirstCharacter(int line) const { return LineCharacters(line).first; }
  int LastCharacter(int line) const { return LineCharacters(line).last; }
  double GlyphBottom(int cell) const { return LabelCharsMinY(m_eng, m_candidate.ilab, {cell, cell}); }
  double GlyphTop(int cell) const { return LabelCharsMaxY(m_eng, m_candidate.ilab, {cell, cell}); }

  /// How far a line stands in from an edge of the text block.
  double Indent(int line, TextEdge edge) const {
    return IsSplit() ? m_eng.workRecord().JustificationOffset(line, edge, m_candidate.justification) : 0.0;
  }
  int LongerLine() const { return CompareWordWidthEntries(m_eng) ? c_firstLine : c_lastLine; }
  bool IsSplit() const { return m_candidate.lines == TextLines::Split; }
  double HalfDiagonal() const { return VectorLength(m_halfWidth, m_halfHeight); }

  Eng& m_eng;
  const PointCandidate& m_candidate;
  BoxShape m_box;
  double m_margin;
  double m_lineHeight;  ///< The text height of one line.
  double m_halfWidth;   ///< With the margin.
  double m_halfHeight;
  double m_bottom;  ///< How far the glyphs reach beyond the box, upwards: negative for descenders.
  double m_top;
  double m_lift;  ///< How far each of two lines has moved outwards.
};

/// How far a label of the given extent has slid along a side after `step` steps.
double Slide(const SideRun& run, int step, double extent) { return step * ((run.length + extent) / run.steps); }

BaselineStretch SymbolStretch(const SideRun& run) { return {-run.symbolSpan / 2.0, run.symbolSpan / 2.0}; }

/// How far a label moves towards the symbol when its glyphs end `spare` short of the text's edge. Glyphs that reach
/// beyond that edge may use up the offset, and push the label away only after that.
double Approach(double spare, double offset) { return spare >= 0.0 ? spare : std::min(spare + offset, 0.0); }

FacingLabel::FacingLabel(Eng& eng, const PointCandidate& candidate, BoxShape box)
    : m_eng(eng),
      m_candidate(candidate),
      m_box(box),
      m_margin(eng.currentLabel().g_labelBuffer),
      m_lineHeight(GetLabelDimY1(eng, candidate.ilab)),
      m_halfWidth(GetLabelTextWidth(eng, candidate.ilab, IsSplit()) / 2.0 + m_margin),
      m_halfHeight((IsSplit() ? GetLabelDimY2(eng, candidate.ilab) : m_lineHeight) / 2.0 + m_margin),
      m_bottom(eng.workRecord()[IsSplit() ? WorkY::SplitBottom : WorkY::Bottom]),
      m_top(eng.workRecord()[IsSplit() ? WorkY::SplitTop : WorkY::Top]),
      m_lift(IsSplit() ? eng.workRecord().SplitGap(candidate.justification) : 0.0) {}

Point2D FacingLabel::Above(const SideRun& run, int step) const {
  const double gap = m_candidate.offset + m_lift;
  switch (m_box) {
    case BoxShape::NoBox:
      return TextAbove(run, step);
    case BoxShape::Circle:
      return {0.0, gap + 2.0 * HalfDiagonal()};
    case BoxShape::Diamond:
    case BoxShape::PointedTopAndBottomWithAxis:
    case BoxShape::PointedBottom:
      return {0.0, gap + m_halfHeight + m_halfWidth};
    default:
      return {Slide(run, step, 2.0 * m_halfWidth), gap - m_bottom + m_halfHeight};
  }
}

Point2D FacingLabel::Below(const SideRun& run, int step) const {
  const double gap = m_candidate.offset + m_lift;
  switch (m_box) {
    case BoxShape::NoBox:
      return TextBelow(run, step);
    case BoxShape::Circle:
      return {0.0, -gap - HalfDiagonal()};
    case BoxShape::Diamond:
      return {0.0, -gap - m_halfWidth + m_halfHeight};
    case BoxShape::PointedTopAndBottomWithAxis:
    case BoxShape::PointedTop:
      return {0.0, -gap - m_halfHeight - m_halfWidth};
    default:
      return {-Slide(run, step, 2.0 * m_halfWidth), -gap - m_halfHeight - m_top};
  }
}

Point2D FacingLabel::Beside(const SideRun& run, int step) const {
  // Clockwise is downwards on the right and upwards on the left.
  const bool onRight = run.side == SymbolSide::Right;
  const int outwards = onRight ? 1 : -1;
  const int stepsUp = -outwards * step;
  const double x = outwards * (m_candidate.offset + m_halfWidth);
  const double xOfTip = x + outwards * m_halfHeight;
  const double height = 2.0 * m_halfHeight;
  const double slide = Slide(run, stepsUp, height + m_top - m_bottom);
  const double glyphMiddle = (m_top + m_bottom) / 2.0;

  switch (m_box) {
    case BoxShape::NoBox:
      return {x, TextSlideBeside(run, stepsUp)};
    case BoxShape::Circle:
      return {outwards * (m_candidate.offset + HalfDiagonal()), 0.0};
    case BoxShape::Diamond:
      return {xOfTip, 0.0};
    case BoxShape::PointedEndsWithAxis:
    case BoxShape::PointedEnds:
      return {xOfTip, -glyphMiddle};
    case BoxShape::PointedTopAndBottomWithAxis:
      return {x, slide + outwards * m_halfHeight};
    case BoxShape::PointedBottom:
      return {x, onRight ? slide + m_halfHeight : Slide(run, stepsUp, height + m_top) - m_halfHeight};
    case BoxShape::PointedTop:
      return {x, onRight ? Slide(run, stepsUp, height + m_bottom) + m_halfHeight : slide - m_halfHeight};
    default:
      return {x, slide - glyphMiddle};
  }
}

Point2D FacingLabel::OffCorner(SymbolCorner corner, Point2D direction) const {
  const bool upper = corner == SymbolCorner::UpperRight || corner == SymbolCorner::UpperLeft;
  const Point2D reach = direction * m_candidate.offset + Point2D{m_halfWidth, m_halfHeight + m_lift};
  const Point2D shift =
      m_box == BoxShape::NoBox ? GlyphShiftAtCorner(corner) : Point2D{0.0, upper ? -m_bottom : -m_top};
  return TowardsCorner(corner, reach) + shift;
}

Point2D FacingLabel::TextAbove(const SideRun& run, int step) const {
  const double x = SlideOfLine(c_lastLine, run, step);
  const double bottom =
      SecondLineCharsMinY(m_eng, m_candidate.ilab, m_candidate.lines, StretchOfLine(c_lastLine, x), SymbolStretch(run));
  return {x, m_candidate.offset - Approach(bottom, m_candidate.offset) + m_lift + m_halfHeight};
}

Point2D FacingLabel::TextBelow(const SideRun& run, int step) const {
  const double x = SlideOfLine(c_firstLine, run, -step);
  const double top =
      FirstLineCharsMaxY(m_eng, m_candidate.ilab, m_candidate.lines, StretchOfLine(c_firstLine, x), SymbolStretch(run));
  return {x, -m_candidate.offset + Approach(m_lineHeight - top, m_candidate.offset) - m_lift - m_halfHeight};
}

// What slides is the visible middle of the character that faces the symbol.
double FacingLabel::TextSlideBeside(const SideRun& run, int step) const {
  int lowCell = 0;
  int highCell = 0;
  if (run.side == SymbolSide::Left) {
    lowCell = highCell = LastCharacter(m_candidate.justification == c_justifyRight ? c_firstLine : LongerLine());
  } else if (m_candidate.justification == c_justifyLeft) {
    lowCell = FirstCharacter(c_lastLine);
    highCell = FirstCharacter(c_firstLine);
  } else {
    lowCell = highCell = FirstCharacter(LongerLine());
  }
  const double low = std::max(0.0, GlyphBottom(lowCell));
  const double high = std::min(GlyphTop(highCell), m_lineHeight);
  return Slide(run, step, 2.0 * m_halfHeight - m_lineHeight + high - low) + (m_lineHeight - high - low) / 2.0;
}

// The corner of the text block is empty where a short line stands in from it, and where a glyph is low or high.
Point2D FacingLabel::GlyphShiftAtCorner(SymbolCorner corner) const {
  const bool firstIsLonger = LongerLine() == c_firstLine;
  switch (corner) {
    case SymbolCorner::UpperRight:
      return {firstIsLonger ? -Indent(c_lastLine, TextEdge::Left) : 0.0, -GlyphBottom(FirstCharacter(c_lastLine))};
    case SymbolCorner::LowerRight:
      return {firstIsLonger ? 0.0 : -Indent(c_firstLine, TextEdge::Left),
              m_lineHeight - GlyphTop(FirstCharacter(c_firstLine))};
    case SymbolCorner::LowerLeft:
      return {firstIsLonger ? 0.0 : Indent(c_lastLine, TextEdge::Right),
              m_lineHeight - GlyphTop(LastCharacter(c_firstLine))};
    case SymbolCorner::UpperLeft:
      return {firstIsLonger ? Indent(c_firstLine, TextEdge::Right) : 0.0, -GlyphBottom(LastCharacter(c_lastLine))};
  }
  return {};
}

double FacingLabel::SlideOfLine(int line, const SideRun& run, int step) const {
  if (!IsSplit()) return Slide(run, step, 2.0 * m_halfWidth);
  const int ilab = m_candidate.ilab;
  const double width = line == c_firstLine ? GetLabelDimX3(m_eng, ilab) : GetLabelDimX4(m_eng, ilab);
  const double centring = (Indent(line, TextEdge::Right) - Indent(line, TextEdge::Left)) / 2.0;
  return Slide(run, step, width + 2.0 * m_margin) + centring;
}

BaselineStretch FacingLabel::StretchOfLine(int line, double x) const {
  return {x - m_halfWidth + Indent(line, TextEdge::Left), x + m_halfWidth - Indent(line, TextEdge::Right)};
}

TextSpan FacingLabel::LineCharacters(int line) const {
  const int ilab = m_candidate.ilab;
  const TextSpan text = GetLabelCharRange(m_eng, ilab);
  if (!IsSplit()) return text;
  const TextSpan characters = line == c_firstLine ? GetFirstLineCharRange(m_eng, ilab, m_candidate.ipos)
                                                  : GetSecondLineCharRange(m_eng, ilab, m_candidate.ipos);
  return characters.length() > 0 ? characters : text;
}

}  // namespace

void PlaceOnSymbolEdge(Eng& eng, const PointCandidate& candidate, BoxShape box, const SideRun& run, int step) {
  // A box of no known shape has no side to set the label against.
  if (box > BoxShape::PointedTop) return;
  const FacingLabel label(eng, candidate, box);
  const Point2D toCentre = run.side == SymbolSide::Top      ? label.Above(run, step)
                           : run.side == SymbolSide::Bottom ? label.Below(run, step)
                                                            : label.Beside(run, step);
  PositionAt(eng, candidate.ilab, candidate.ipos).cnt = run.anchor + toCentre;
}

void PlaceOnSymbolCorner(Eng& eng, const PointCandidate& candidate, BoxShape box, SymbolCorner corner, Point2D anchor,
                         Point2D direction) {
  PositionAt(eng, candidate.ilab, candidate.ipos).cnt =
      anchor + FacingLabel(eng, candidate, box).OffCorner(corner, direction);
}

}  // namespace pondra

#include "layout/results/core_label_segments.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "layout/results/core_justification.h"
#include "model/labels/straight_layout.h"
#include "model/results/text_measures.h"
#include "model/results/text_order.h"
#include "model/style/font.h"

namespace pondra {
namespace {

/// The share of the font's word spacing by which the measured one may differ without needing a font of its own.
constexpr double c_wordSpacingTolerance = 0.01;

/// A sideways step of more than this many text heights leads to another line.
constexpr double c_lineStepInTextHeights = 0.5;

std::vector<int> VisibleCharacters(const CoreLabel& label, std::span<const CharacterRole> roles) {
  std::vector<int> visible;
  for (int index = 0; index < label.GetCharacterCount(); ++index) {
    if (!label.IsSpaceAt(index) && !roles[index].hidden) visible.push_back(index);
  }
  return visible;
}

void TestCharacterDirections(CoreLabel& label, std::span<const int> visible) {
  if (label.GetCharacterCount() <= 1) return;
  const auto differ = [&](int one, int other) {
    return std::abs(BaselineDirection(label, one).y - BaselineDirection(label, other).y) > c_sameDirectionTolerance;
  };
  if (differ(0, label.GetCharacterCount() - 1) || std::ranges::adjacent_find(visible, differ) != visible.end()) {
    label.layoutState = LayoutState::Irregular;
  }
}

/// The lines of a street label show only in where its characters stand: a new line steps back. So does a character
/// that shares the box of its base, which is why a text with clusters goes by the step to the side instead.
bool StreetLineBreaksBetween(const CoreLabel& label, int previous, int next) {
  const auto [start, end] = label.GetCharacterBaseline(previous);
  const auto [direction, length] = UnitDirectionAndLength(start, end);
  const Point2D step = label.GetCharacterBaselineStart(next) - end;
  if (!label.HasCharacterMetrics()) return Dot(step, direction) <= -length;
  return std::abs(Cross(step, direction)) > c_lineStepInTextHeights * label.font()->TextHeight();
}

/// A line runs from a visible character to a visible one: the blanks at a break belong to neither side.
void MarkCoreLabelLines(CoreLabel& label, std::span<const int> visible, std::span<const CharacterRole> roles) {
  const auto breaksBetween = [&](int previous, int next) {
    if (label.IsStreetLabel()) return StreetLineBreaksBetween(label, previous, next);
    return std::ranges::any_of(roles.subspan(previous + 1, next - previous), &CharacterRole::startsLine);
  };
  for (auto first = visible.begin(); first != visible.end();) {
    auto last = std::adjacent_find(first, visible.end(), breaksBetween);
    if (last == visible.end()) --last;
    label.segments.AddSegment(SegmentLevel::Line, {*first, *last});
    first = last + 1;
  }
}

void ClearSegmentSeparators(CoreLabel& label) {
  std::u16string text = label.GetPlacedText();
  for (int line = 0; line < label.GetLineCount(); ++line) {
    const auto [first, last] = label.GetLine(line);
    std::replace(text.begin() + first, text.begin() + last + 1, c_explicitBreak, u' ');
  }
  label.SetPlacedText(std::move(text));
}

/// Gives the label the word spacing that its words have; false when they have no one spacing.
bool AdoptWordSpacing(CoreLabel& label) {
  const std::optional<double> measured = MeasureUniformWordSpacing(label);
  if (!measured) return false;
  const double given = label.GetWordSpacing();
  if (std::abs(*measured - given) > c_wordSpacingTolerance * std::abs(given)) {
    label.EnsureOwnFont().SetWordSpacing(*measured);
  }
  return true;
}

/// Decides whether the host draws the label line by line or word by word.
void CheckCoreWordSpacing(CoreLabel& label) {
  const bool byLines =
      label.result.m_chosenPosition != 0 ? AdoptWordSpacing(label) : label.UsesLineUnits() || label.IsCurvedAlongPath();
  if (byLines) {
    label.segments.CopyLinesToDrawingSegments();
  } else {
    label.segments.CopyWordsToDrawingSegments();
  }
}

/// A label that bends only between its words is straight after all, though each word in its own direction.
void TestPartDirections(CoreLabel& label) {
  if (label.IsStraight()) return;
  for (int part = 0; part < label.GetPartCount(); ++part) {
    const TextRange word = label.GetPart(part);
    if (word.last <= word.first || !HaveSameDirection(label, word)) return;
  }
  label.layoutState = LayoutState::Straight;
  label.marks.needsJustification = false;
}

}  // namespace

void BuildCoreLabelSegments(CoreLabel& label, std::span<const CharacterRole> roles) {
  const std::vector<int> visible = VisibleCharacters(label, roles);
  label.segments.ClearSegments();
  TestCharacterDirections(label, visible);
  MarkCoreLabelLines(label, visible, roles);
  ClearSegmentSeparators(label);
  MarkWords(label);
  CheckCoreWordSpacing(label);
  TestPartDirections(label);
  CalculateCoreJustification(label);

  SetAngleFromFirstCharacter(label);
  label.UpdateBounds();
  SetDefaultCoreJustification(label);
}

}  // namespace pondra

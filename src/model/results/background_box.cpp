// The box that a host draws behind the lines of a placed label.

#include "model/labels/straight_layout.h"
#include "model/results/placed_label.h"
#include "model/results/text_measures.h"
#include "model/style/box_properties.h"
#include "model/style/font.h"
#include "model/style/label_class.h"

namespace pondra {
namespace {

/// The letter whose descender stands for all of the font's.
constexpr char16_t c_descenderLetter = u'g';

/// The first of equally wide lines.
int WidestLine(const PlacedLabel& label) {
  int widest = 0;
  for (int line = 1; line < label.GetLineCount(); ++line) {
    if (LineWidth(label, line) > LineWidth(label, widest)) widest = line;
  }
  return widest;
}

/// Whether the host has measured the lines, which may then differ in height.
bool HasMeasuredLines(const PlacedLabel& label) {
  return (label.GetFormatted() || label.GetMultiLine()) && label.GetLabelMetrics() && !label.IsStreetLabel();
}

double DropToLastBaseline(const PlacedLabel& label, int fromLine) {
  const int lastLine = label.GetLineCount() - 1;
  if (!HasMeasuredLines(label)) return (lastLine - fromLine) * label.font()->GetLineHeight();
  double drop = 0.0;
  for (int line = fromLine + 1; line <= lastLine; ++line) drop += label.GetLineMetrics(line).lineHeight;
  return drop;
}

/// From the last baseline to the top of the first line's capitals.
double HeightAboveLastBaseline(const PlacedLabel& label) {
  const Font& font = *label.font();
  if (!HasMeasuredLines(label)) return DropToLastBaseline(label, 0) + font.TextHeight();
  double height = label.GetLineMetrics(0).lineHeight;
  for (int line = 1; line < label.GetLineCount(); ++line) {
    const LineMetrics metrics = label.GetLineMetrics(line);
    height += metrics.lineHeight + metrics.leading;
  }
  return height - font.GetSize() + font.TextHeight();
}

}  // namespace

Point2D PlacedLabel::GetBackgroundOrigin() {
  if (GetLineCount() == 0) return {};
  ClearLineMetricsCache();  // It may still hold the run's raster units.
  const int widest = WidestLine(*this);
  return LineStartPoint(*this, widest) + RightNormal(GetAngleDirection()) * DropToLastBaseline(*this, widest);
}

std::array<Point2D, 5> PlacedLabel::GetBackgroundBox(double marginFactor) {
  if (GetLineCount() == 0) return {};
  const Point2D origin = GetBackgroundOrigin();

  double margin = font()->GetSize() * marginFactor * 0.5;
  double depth = -font()->MeasureCharacter(c_descenderLetter).descent;
  const BoxProperties* const box = labelClass()->boxProperties();
  if (box && box->GetBufferWidth() > margin) {
    // A box's own margin leaves room enough for the descenders.
    margin += box->GetBufferWidth();
    depth = 0.0;
  }

  const Point2D along = GetAngleDirection();
  const Point2D up = LeftNormal(along);
  const Point2D corner = origin - up * depth - along * margin - up * margin;
  const Point2D base = along * (LineWidth(*this, WidestLine(*this)) + 2.0 * margin);
  const Point2D side = up * (HeightAboveLastBaseline(*this) + depth + 2.0 * margin);
  return {corner, corner + base, corner + base + side, corner + side, corner};
}

}  // namespace pondra

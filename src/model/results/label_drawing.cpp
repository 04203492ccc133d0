/*
 * Draws result labels on a debug display as closed rings, lines and points. The entry points first
 * ask whether the label is to be drawn at all, then derive their shapes from its character boxes.
 * Those are filtered on a copy put into text order, so the label's own boxes keep their order. The
 * rings for the box and the buffer are the text outline grown by margins.
 */
#include "model/results/label_drawing.h"

#include <cstdint>
#include <vector>

#include "engine/eng.h"
#include "engine/engine_options.h"
#include "geometry/path/polyline.h"
#include "model/results/box_outline.h"
#include "model/results/label_dump.h"
#include "model/results/placed_label.h"
#include "model/results/text_order.h"
#include "model/style/box_properties.h"
#include "model/style/font.h"
#include "model/style/label_class.h"
#include "model/style/placement_properties.h"

namespace pondra {
namespace {

using PondraEngine::DebugDrawDisplay;

struct PenStyle {
  uint32_t colour;
  double width;
};

constexpr PenStyle c_textPen{0, 0.0};
constexpr PenStyle c_outlinePen{0x7fff, 0.0};
constexpr PenStyle c_leaderStartPen{0xff00, 1.75};
constexpr PenStyle c_leaderPointPen{0x7fff, 1.25};
constexpr PenStyle c_boxPen{0xeaadea, 0.0};

auto TakePen(DebugDrawDisplay& display, PenStyle style) { return display.CreatePen(style.colour, style.width); }

void DrawRing(DebugDrawDisplay& display, PenStyle style, const Quad& quad) {
  // Corner 0 is repeated because a polyline is not closed by itself.
  TakePen(display, style)->DrawPolyline(Polyline({quad[0], quad[1], quad[2], quad[3], quad[0]}));
}

void DrawLeader(DebugDrawDisplay& display, const Polyline& leader) {
  // A label without an anchor has a leader line of a single point, which is not drawn.
  if (leader.Size() <= 1) return;
  TakePen(display, c_outlinePen)->DrawPolyline(leader);
  for (int index = 0; index < leader.Size(); ++index) {
    TakePen(display, index == 0 ? c_leaderStartPen : c_leaderPointPen)->DrawPoint(leader[index]);
  }
}

std::vector<Quad> VisibleCharacterBoxes(const PlacedLabel& label) {
  PlacedLabel inTextOrder(label.engine());
  inTextOrder.AssignFrom(label);
  // A mirrored map stores the boxes of a line in reverse, so character and box of the same index
  // would not belong together without this.
  if (label.engine().options().m_mirrored) ReverseLineOrder(inTextOrder);

  std::vector<Quad> visible;
  for (int index = 0; index < inTextOrder.GetCharacterCount(); ++index) {
    // Spaces are caught by the first test, so the width compared here is the character's own and
    // not the word spacing.
    if (inTextOrder.IsBlankAt(index) || inTextOrder.GetDrawnWidth(index) == 0.0) continue;
    visible.push_back(inTextOrder.boxes[index]);
  }
  return visible;
}

Quad TextOutline(const PlacedLabel& label) {
  // An irregular label has no common direction and gets a rectangle along the map axes round its
  // visible characters. A straight one is measured over its whole set of boxes, blanks included.
  return label.IsIrregular() ? QuadFromEnvelope(VisibleCharactersEnvelope(label))
                             : OutlineAroundCharacterBoxes(label, OutlineFrame::FirstCharacter);
}

/// The outline with a margin at the ends of the text and another above and below it.
Quad GrownOutline(const PlacedLabel& label, const Quad& outline, double alongText, double acrossText) {
  // The margins must follow the sides of `outline`, which lie along the map axes for an irregular
  // label whatever its angle.
  const bool turned = label.GetAngleDirection().y != 0.0 && !label.IsIrregular();
  const Point2D direction = turned ? label.GetAngleDirection() : Point2D{1.0, 0.0};
  const Point2D along = direction * alongText;
  const Point2D across = LeftNormal(direction) * acrossText;
  // Three corners fix the fourth. An outline from (0, 0) to (40, 10) with margins 3 along and 2
  // across becomes (-3, -2), (43, -2), (43, 12).
  return MakeParallelogram(outline[0] - along - across, outline[1] + along - across, outline[2] + along + across);
}

}  // namespace

bool ShouldDrawPlacedLabel(const PlacedLabel& label) { return label.GetCharacterCount() > 0 && CountsAsPlaced(label); }

void DrawCharacterBoxes(const PlacedLabel& label, DebugDrawDisplay& display) {
  if (!ShouldDrawPlacedLabel(label)) return;
  for (const Quad& box : VisibleCharacterBoxes(label)) DrawRing(display, c_textPen, box);
}

void DrawBoundingBox(PlacedLabel& label, DebugDrawDisplay& display) {
  if (ShouldDrawPlacedLabel(label)) DrawRing(display, c_textPen, QuadFromEnvelope(label.GetBoundingBox()));
}

void DrawLeaderLines(PlacedLabel& label, DebugDrawDisplay& display) {
  if (!ShouldDrawPlacedLabel(label)) return;
  DrawLeader(display, Polyline(label.GetLeaderLine()));

  const Quad outline = TextOutline(label);
  DrawRing(display, c_outlinePen, outline);
  if (const BoxProperties* const box = label.labelClass()->boxProperties()) {
    // Half the border lies outside the line it is drawn on: border 2 and buffer 3 give a margin of
    // 4, to which the ends of the text add the side allowance.
    const double margin = box->borderWidth() * 0.5 + box->GetBufferWidth();
    DrawRing(display, c_boxPen, GrownOutline(label, outline, margin + box->sideAllowance(), margin));
  }
  // The property is a percentage of the font size: 25 at size 12 gives 3.
  const double buffer = label.properties()->buffer * 0.01 * label.font()->GetSize();
  DrawRing(display, c_outlinePen, GrownOutline(label, outline, buffer, buffer));
}

Envelope VisibleCharactersEnvelope(const PlacedLabel& label) {
  const std::vector<Quad> visible = VisibleCharacterBoxes(label);
  return visible.empty() ? Envelope{} : QuadVectorEnvelope(visible);
}

}  // namespace pondra

/*
 * Draws the geometry of the placed labels on the host's display, as a debugging aid switched by a
 * registry value. DrawLabelGeometry turns the display's rotation off if need be and walks the
 * engine's results; each placed label is converted to a host geometry, sorted by its shape and
 * drawn in one of three ways. Character paths and words show their vertices, a baseline shows its
 * anchor point and, where the text is one block, its box. The helpers change the display's current
 * symbol and do not put the old one back.
 */
#include "com/debug/label_geometry_drawing.h"

#include "com/debug/debug_display.h"
#include "com/host_calls.h"
#include "com/overposter_state.h"
#include "com/results/label_conversion.h"
#include "model/api/labels.h"
#include "support/settings.h"

namespace pondra {
namespace {

using PondraEngine::PlacedLabel;

// Red stands in the lowest byte: Rgb(255, 168, 0) is 0x00A8FF. The parts are not masked, so each
// must lie in 0 to 255.
constexpr int32_t Rgb(int32_t red, int32_t green, int32_t blue) { return red | green << 8 | blue << 16; }

constexpr int32_t c_characterPathColor = Rgb(255, 168, 168);
constexpr int32_t c_shortWordColor = Rgb(63, 63, 150);
constexpr int32_t c_wordColor = Rgb(63, 150, 63);
constexpr int32_t c_anchorColor = Rgb(255, 63, 63);
constexpr int32_t c_boxColor = Rgb(255, 168, 0);

constexpr double c_vertexLineWidth = 0.15;
constexpr double c_boxLineWidth = 0.1;
constexpr double c_smallMarker = 0.6;
constexpr double c_largeMarker = 0.9;

// StartsAndEnds reads the vertices as pairs and marks them by turns with a circle and a cross;
// Squares marks them all alike.
enum class VertexMarks { StartsAndEnds, Squares };

int32_t PointCount(HostGeometry* geometry) {
  return Ask(Query<HostPointCollection>(geometry), &HostPointCollection::GetPointCount);
}

ComPtr<HostCurve> FirstSegment(HostGeometry* geometry) {
  return AskObject(Query<HostSegmentCollection>(geometry), &HostSegmentCollection::GetSegment, 0);
}

/// The kind of a label's geometry, judged by its shape alone.
LabelGeometryKind DebugGeometryKind(HostGeometry* geometry) {
  const auto parts = Query<HostGeometryCollection>(geometry);
  if (!parts) return LabelGeometryKind::Baseline;
  // Any number of parts but one, even none, counts as word paths. A lone part is a baseline if it
  // has two points and a first segment; with six points it is a character path.
  if (Ask(parts, &HostGeometryCollection::GetPartCount) != 1) return LabelGeometryKind::WordPaths;
  return PointCount(geometry) == 2 && FirstSegment(geometry) ? LabelGeometryKind::Baseline
                                                             : LabelGeometryKind::CharacterPath;
}

void DrawDebugVertices(VertexMarks marks, int32_t rgb, HostDisplay& display, HostGeometry* geometry) {
  const bool squares = marks == VertexMarks::Squares;
  const auto color = CreateHostColor(rgb);
  if (!color || !geometry) return;
  UseSymbol(display, CreateDebugLine(color.Get(), c_vertexLineWidth).Get());
  const auto marker = CreateDebugMarker(color.Get(), squares ? HostMarkerStyle::Square : HostMarkerStyle::Circle,
                                        squares ? c_largeMarker : c_smallMarker);
  if (!UseSymbol(display, marker.Get())) return;

  const auto points = Query<HostPointCollection>(geometry);
  // A geometry that offers no point collection is drawn as a point itself.
  if (!points) display.DrawPoint(geometry);
  for (int32_t i = 0, count = PointCount(geometry); i < count; ++i) {
    const auto point = Query<HostGeometry>(AskObject(points, &HostPointCollection::GetPoint, i));
    // Changes the marker that the display already uses, without selecting it again. Points 0 and 2
    // get circles, 1 and 3 crosses.
    if (!squares) marker->SetStyle(i % 2 == 0 ? HostMarkerStyle::Circle : HostMarkerStyle::Cross);
    if (point) display.DrawPoint(point.Get());
  }
}

/// Whether the host draws the label's text as one block, which has a box.
bool IsOneBlock(const PlacedLabel& label) {
  if (label.IsStraight()) return label.NeedsJustification() && label.GetLineCount() <= 1;
  // In a label of several lines, each line must come from a break in the text: two breaks with
  // three lines pass, two breaks with four lines do not.
  return label.IsJustified() && (!label.GetMultiLine() || label.GetLineBreakCount() + 1 == label.GetLineCount());
}

void DrawDebugLabelBox(HostColor* color, HostDisplay& display, PlacedLabel& label) {
  if (!color || !IsOneBlock(label) || !UseSymbol(display, CreateDebugLine(color, c_boxLineWidth).Get())) return;
  const auto corners = label.GetBackgroundBox(1.0);
  // The first corner is repeated to close the outline, which is drawn as a line.
  const ZtPoint ring[] = {corners[0], corners[3], corners[2], corners[1], corners[0]};
  if (const auto outline = CreateHostGeometry(c_clsidHostLine, ring)) display.DrawPolyline(outline.Get());
}

void DrawWords(HostDisplay& display, HostGeometry* geometry) {
  const auto words = Query<HostGeometryCollection>(geometry);
  for (int32_t i = 0, count = Ask(words, &HostGeometryCollection::GetPartCount); i < count; ++i) {
    const auto word = AskObject(words, &HostGeometryCollection::GetPart, i);
    // A word of at most two points gets squares in a colour of its own; a longer one gets circles
    // and crosses.
    const bool isShort = PointCount(word.Get()) <= 2;
    DrawDebugVertices(isShort ? VertexMarks::Squares : VertexMarks::StartsAndEnds,
                      isShort ? c_shortWordColor : c_wordColor, display, word.Get());
  }
}

void DrawAnchorAndBox(const OverposterState& state, PlacedLabel& label, HostGeometry* geometry) {
  const auto baseline = FirstSegment(geometry);
  const auto anchor = CreateObject<HostPoint>(c_clsidHostPoint);
  const auto anchorGeometry = Query<HostGeometry>(anchor);
  // Without a first segment there is no place for the anchor, and the box is left out as well.
  if (!baseline || !anchorGeometry) return;

  using enum PondraEngine::Justification;
  if (label.GetJustification() == Left) baseline->ReadStart(anchor.Get());
  if (label.GetJustification() == Centre) baseline->ReadPointAtFraction(0.5, anchor.Get());
  if (label.GetJustification() == Right) baseline->ReadEnd(anchor.Get());
  anchorGeometry->SetSpatialReference(state.m_spatialReference.Get());
  DrawDebugVertices(VertexMarks::Squares, c_anchorColor, *state.m_display, anchorGeometry.Get());
  DrawDebugLabelBox(CreateHostColor(c_boxColor).Get(), *state.m_display, label);
}

void DrawLabel(const OverposterState& state, PlacedLabel& label) {
  const ComPtr<HostGeometry> geometry = ConvertPlacedLabel(state, label).m_geometry;
  if (!geometry || IsSet(geometry, &HostGeometry::IsEmpty)) return;

  switch (DebugGeometryKind(geometry.Get())) {
    case LabelGeometryKind::CharacterPath:
      return DrawDebugVertices(VertexMarks::StartsAndEnds, c_characterPathColor, *state.m_display, geometry.Get());
    case LabelGeometryKind::WordPaths:
      return DrawWords(*state.m_display, geometry.Get());
    case LabelGeometryKind::Baseline:
      return DrawAnchorAndBox(state, label, geometry.Get());
  }
}

}  // namespace

void DrawLabelGeometry(OverposterState& state) {
  // Only a stored 0 turns the drawing off; a missing value reads as -1 and leaves it on. Past this
  // point `m_display` is used unchecked, so it must be set when there are labels to draw.
  if (!state.m_engine || GetRegInt(DebugSettingsKey(), u"DrawLabelGeometry", -1, RegistryRoot::CurrentUser) == 0)
    return;

  // Must live until the loop ends, so that conversion and drawing both see the unrotated display.
  const UnrotatedDisplay unrotated(state.KeepsDisplayRotation() ? nullptr : state.m_displayTransformation);
  // The engine holds the position in its results: it is reset here to start from the first label,
  // and the loop leaves it at the end.
  state.m_engine->ResetResultCursors();
  while (PlacedLabel* const label = state.m_engine->NextPlacedLabel()) {
    if (label->GetResultStatus() == PondraEngine::ResultStatus::Placed) DrawLabel(state, *label);
  }
}

}  // namespace pondra

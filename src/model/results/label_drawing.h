#pragma once

#include "geometry/envelope.h"
#include "model/api/callbacks.h"

// Shows result labels on the host's debug display. Nothing is drawn unless `ShouldDrawPlacedLabel` holds.

namespace pondra {

class PlacedLabel;

/// Whether the label has characters and appears on the map.
bool ShouldDrawPlacedLabel(const PlacedLabel& label);

/// Draws the box of each visible character: one that is not blank and has a width.
void DrawCharacterBoxes(const PlacedLabel& label, PondraEngine::DebugDrawDisplay& display);

void DrawBoundingBox(PlacedLabel& label, PondraEngine::DebugDrawDisplay& display);

/// Draws the leader line with its points, and the outlines of the text, of its box and of its buffer.
void DrawLeaderLines(PlacedLabel& label, PondraEngine::DebugDrawDisplay& display);

/// The extent of the visible characters; all zero when there is none.
Envelope VisibleCharactersEnvelope(const PlacedLabel& label);

}  // namespace pondra

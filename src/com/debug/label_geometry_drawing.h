#pragma once

namespace pondra {

struct OverposterState;

/// Draws on the host's display what the host gets for each placed label: the vertices of its geometry, and for a
/// straight one its anchor and its box. For use while debugging, after a run; no method of the overposter calls it. The
/// debug setting "DrawLabelGeometry" switches it off with 0. It leaves the list of placed labels at its end.
void DrawLabelGeometry(OverposterState& state);

}  // namespace pondra

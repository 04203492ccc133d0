/*
 * Drawing the route map throws before the display is used.
 */
#include "features/network/line_network.h"

#include "pending/pending.h"

namespace pondra {

void DrawRouteMapDebug(const MapTransform&, const RouteMap&, PondraEngine::DebugDrawDisplay&) {
  Pending("DrawRouteMapDebug");
}

}  // namespace pondra

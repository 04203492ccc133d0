#pragma once

#include "model/api/callbacks.h"

namespace pondra {

class RouteMap;
struct MapTransform;

/// The ends of lines as nodes, and the lines as the branches between them. It starts empty and owns both.
struct NodeBranchGraph {};

/// Draws the routes; `toMap` takes raster units to map units. Their graph must still exist.
void DrawRouteMapDebug(const MapTransform& toMap, const RouteMap& routes, PondraEngine::DebugDrawDisplay& display);

}  // namespace pondra

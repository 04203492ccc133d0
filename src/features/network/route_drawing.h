#pragma once

#include "model/api/callbacks.h"

namespace pondra {

struct MapTransform;
struct NodeBranchGraph;

/// Draws each line of the graph's routes in the next of nine colours, and its nodes with a letter for their class.
/// `toMap` takes raster units to map units.
void DrawRouteMapDebug(const MapTransform& toMap, const NodeBranchGraph& graph,
                       PondraEngine::DebugDrawDisplay& display);

}  // namespace pondra

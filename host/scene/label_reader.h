#pragma once

#include "scene/label_settings.h"
#include "scene/node.h"

namespace pondra::host {

/// Reads the `label` of a layer of that kind. The keys of the other kinds count as unknown.
LabelSettings ReadLabel(Node node, HostFeatureType kind);

}  // namespace pondra::host

#pragma once

#include <string>
#include <vector>

#include "objects/display.h"
#include "output/typesetter.h"
#include "scene/scene.h"

namespace pondra::host {

/// The map as a picture at its scale: the features, then the labels, then whatever the module drew for debugging.
std::string MapAsSvg(const Scene& scene, const std::vector<SetLabel>& labels, const std::vector<DebugMark>& marks);

}  // namespace pondra::host

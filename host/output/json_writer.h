#pragma once

#include <string>
#include <vector>

#include "labelling.h"
#include "output/typesetter.h"
#include "scene/scene.h"

namespace pondra::host {

/// The result of a run in the form that docs/scenes.md describes.
std::string ResultAsJson(const Scene& scene, const Labelling& labelling, const std::vector<SetLabel>& placed);

}  // namespace pondra::host

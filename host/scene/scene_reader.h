#pragma once

#include <filesystem>
#include <string_view>

#include "scene/scene.h"

namespace pondra::host {

/// Reads a scene from its JSON text or file. Anything malformed, missing or unknown throws a `std::runtime_error` that
/// names the place.
Scene ParseScene(std::string_view json);
Scene ReadScene(const std::filesystem::path& file);

}  // namespace pondra::host

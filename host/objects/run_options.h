#pragma once

#include "pondra/com_ptr.h"
#include "pondra/host/run_options.h"
#include "scene/scene.h"

namespace pondra::host {

/// The run options, with their dictionaries.
ComPtr<HostRunOptions> MakeRunOptions(const RunSettings& settings);

}  // namespace pondra::host

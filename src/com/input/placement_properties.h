#pragma once

#include "model/api/label_engine.h"
#include "model/api/placement_properties.h"
#include "pondra/host/label_class.h"

namespace pondra {

/// Makes the engine's placement properties from the host's, with all distances in map units. Null for a feature type
/// that is not known. A value that the host does not give is 0 or false; the buffer is 15 percent.
PondraEngine::LabelPlacementProperties* ConvertLabelProperties(PondraEngine::LabelEngine& engine,
                                                               HostPlacementProperties* host,
                                                               IHostTransformation* transformation);

}  // namespace pondra

#pragma once

#include "pondra/com_ptr.h"
#include "pondra/host/label_class.h"
#include "scene/scene.h"

namespace pondra::host {

/// The label class of a layer. A layer without labels has one too: it carries the features' weights.
ComPtr<HostLabelClass> MakeLabelClass(const Layer& layer);

}  // namespace pondra::host

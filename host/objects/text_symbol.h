#pragma once

#include "pondra/com_ptr.h"
#include "pondra/host/text_symbol.h"
#include "scene/label_settings.h"

namespace pondra::host {

/// A text symbol with its background. It measures a text with tags in its own font: tags change nothing.
ComPtr<HostTextSymbol> MakeTextSymbol(const TextSettings& settings);

}  // namespace pondra::host

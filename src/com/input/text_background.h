#pragma once

#include "model/api/style.h"
#include "pondra/host/text_symbol.h"

namespace pondra {

/// What is drawn behind the texts of a symbol, in map units. Its type is `None` for nothing, or nothing known.
PondraEngine::BoxDescription GetTextSymbolBackground(IHostTransformation* transformation, HostDisplay* display,
                                                     HostTextSymbol* symbol);

}  // namespace pondra

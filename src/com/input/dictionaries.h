#pragma once

#include "model/api/label_engine.h"
#include "pondra/host/run_options.h"

namespace pondra {

/// Replaces the engine's abbreviation dictionaries by copies of the host's. A keyword loses the white space and one
/// pair of quotes around it; one that is empty then is skipped.
void LoadHostAbbreviationDictionaries(PondraEngine::LabelEngine& engine, HostDictionaryCollection& dictionaries);

}  // namespace pondra

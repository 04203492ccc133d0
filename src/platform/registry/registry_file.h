#pragma once

#include <functional>
#include <memory>

#include "platform/registry/registry_document.h"

namespace pondra {

/// The registry as its file has it now; empty when the file is missing or cannot be read.
std::shared_ptr<const RegistryDocument> ReadRegistry();

/// Lets `edit` change the registry while other writers wait, and replaces the file if it succeeds and the text has
/// changed. An edit that fails creates neither the file nor its directory. `edit` may be called more than once.
RegistryStatus EditRegistry(const std::function<RegistryStatus(RegistryDocument&)>& edit);

}  // namespace pondra

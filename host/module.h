#pragma once

#include <filesystem>
#include <string>

#include "pondra/com_ptr.h"
#include "pondra/overposter.h"

namespace pondra::host {

/// Throws a `std::runtime_error` with `action` and the code when a call has failed.
void Check(HRESULT result, const std::string& action);

/// Where the module is expected: beside the running program.
std::filesystem::path ModuleBesideProgram();

/// Loads the module, which then stays loaded, and makes an overposter through its class factory.
ComPtr<IPondraOverposter> CreateOverposter(const std::filesystem::path& module);

}  // namespace pondra::host

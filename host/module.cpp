/*
 * Loads the shared library and gets an overposter out of it the COM way: the exported entry point
 * gives a class factory, and the factory gives the object. Check turns failing result codes into
 * exceptions, here and for the other callers of the module.
 */
#include "module.h"

#include <dlfcn.h>

#include <sstream>
#include <stdexcept>

namespace pondra::host {

// Success codes other than S_OK, such as S_FALSE, pass too. E_FAIL gives "... failed with
// 0x80004005".
void Check(HRESULT result, const std::string& action) {
  if (Succeeded(result)) return;
  std::ostringstream message;
  message << action << " failed with 0x" << std::hex << std::uppercase << static_cast<uint32_t>(result);
  throw std::runtime_error(message.str());
}

std::filesystem::path ModuleBesideProgram() {
  // The link names the executable itself, so the current directory plays no part:
  // /opt/map/pondra-host gives /opt/map/libpondra.so.
  return std::filesystem::read_symlink("/proc/self/exe").replace_filename("libpondra.so");
}

ComPtr<IPondraOverposter> CreateOverposter(const std::filesystem::path& module) {
  void* const library = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* const entry = library ? dlsym(library, "DllGetClassObject") : nullptr;
  // Covers both steps: dlerror describes whichever of dlopen and dlsym failed last.
  if (!entry) throw std::runtime_error(std::string("cannot load the module: ") + dlerror());

  void* object = nullptr;
  const auto getClassObject = reinterpret_cast<decltype(&DllGetClassObject)>(entry);
  Check(getClassObject(c_clsidPondraOverposter, IClassFactory::c_iid, &object), "getting the class factory");
  // An interface returned through an out pointer already carries a reference, which the smart
  // pointer takes over instead of adding another.
  const auto factory = ComPtr<IClassFactory>::Adopt(static_cast<IClassFactory*>(object));

  Check(factory->CreateInstance(nullptr, IPondraOverposter::c_iid, &object), "creating the overposter");
  return ComPtr<IPondraOverposter>::Adopt(static_cast<IPondraOverposter*>(object));
}

}  // namespace pondra::host

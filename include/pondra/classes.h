#pragma once

#include <cstdint>

#include "pondra/com_ptr.h"
#include "pondra/unknown.h"

// The process's table of creatable classes. An application enters its own classes here before it creates the
// overposter, because the module makes points, polygons and symbols of the application's kind.

namespace pondra {

/// Where an object may live: in a server in this process, in a handler, or in another process.
inline constexpr uint32_t c_anyClassContext = 7;

/// Lets `factory` make the objects of class `clsid`, in place of any factory entered before. The table keeps a
/// reference until the class is revoked.
HRESULT RegisterClassFactory(const GUID& clsid, IClassFactory* factory);
HRESULT RevokeClassFactory(const GUID& clsid);

/// Makes an object of a class in the table, or else of one whose module is named in the registry.
/// `CLASS_E_CLASSNOTAVAILABLE` when the class is in neither.
HRESULT ZtCreateInstance(const GUID& clsid, IUnknown* outer, uint32_t context, const GUID& iid, void** object);

/// Starts an object that has just been made.
HRESULT OleRun(IUnknown* object);

/// A new, started object of class `clsid`; empty when any step fails.
template <typename Interface>
ComPtr<Interface> CreateObject(const GUID& clsid) {
  void* made = nullptr;
  if (Failed(ZtCreateInstance(clsid, nullptr, c_anyClassContext, IUnknown::c_iid, &made))) return {};
  const auto object = ComPtr<IUnknown>::Adopt(static_cast<IUnknown*>(made));
  return Succeeded(OleRun(object.Get())) ? Query<Interface>(object) : nullptr;
}

}  // namespace pondra

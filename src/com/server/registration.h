#pragma once

#include <array>
#include <span>
#include <string_view>

#include "pondra/com_ptr.h"

namespace pondra {

/// Which threads may call an object. With `Apartment`, only the one that made it.
enum class ThreadingModel { Apartment = 0, Free = 1, Both = 2 };

/// Offered by a class factory that wants to know when the module is asked whether it can be unloaded.
struct IUnloadNotification : IUnknown {
  static constexpr GUID c_iid = MakeGuid("92D05E6B-71C8-4A3F-8E19-F4B6A0C3D785");

  virtual HRESULT PrepareToUnload() = 0;
};

/// One class that the module makes, or one category of classes that it brings.
struct ObjectMapEntry {
  GUID clsid;
  std::u16string_view name;  ///< For a category, its description.
  ComPtr<IClassFactory> factory;
  std::array<const GUID*, 5> categories{};  ///< Those that a class belongs to; a category's own identifier comes first.
  bool notifyOnUnload = false;
  const GUID* errorLookup = nullptr;  ///< The service that explains the class's errors.
  ThreadingModel threading = ThreadingModel::Apartment;
  bool isCategory = false;
};

/// Enter the entries in the registry, or remove them. The first failure ends the work: `SELFREG_E_CLASS` for a class,
/// `E_FAIL` for a category.
HRESULT RegisterObjectMap(std::span<const ObjectMapEntry> entries);
HRESULT UnregisterObjectMap(std::span<const ObjectMapEntry> entries);

}  // namespace pondra
